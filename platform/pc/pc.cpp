#include "platform/pc/pc.h"

#include <csignal>
#include <cstring>
#include <deque>

#include "platform/pc/backend.h"
#include "platform/pc/display_clock.h"
#include "platform/pc/stop.h"

namespace briko {

namespace {

std::unique_ptr<Backend> backend;

// Ctrl+C, SIGTERM and SIGHUP (the terminal closed) end the program at the
// next thing it waits for, which is never more than a frame away.
void CheckQuit() { ActOnQuitSignal(); }

}  // namespace

void InstallBackend(std::unique_ptr<Backend> newBackend) {
  backend = std::move(newBackend);
  pc::PowerOn();
  WatchQuitSignals();
  // A file-size limit then fails the write, as a full disk does, instead of
  // killing the program in the middle of a save.
  std::signal(SIGXFSZ, SIG_IGN);
}

Backend& CurrentBackend() { return *backend; }

}  // namespace briko

namespace briko::pc {

namespace {

std::uint8_t screen[ScreenBytes];
std::uint8_t dac[768];
std::uint8_t videoMode = TextMode;
int dacWriteIndex = 0;
int dacComponent = 0;
int pointerCounter = -1;  // the driver shows its pointer while this is 0
int lastStatus = -1;      // what the status register gave at the last read
std::deque<std::uint8_t> keyboard;

// 16 colours of the colour text adapter in 6-bit DAC values.
constexpr std::uint8_t TextColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

// [dac-defaults] The colours a mode switch loads: the 16 text colours, then (in graphics)
// a grey ramp; the rest black.
void LoadDefaultDac(bool graphics) {
  std::memset(dac, 0, sizeof dac);
  std::memcpy(dac, TextColours, sizeof TextColours);
  if (graphics) {
    constexpr std::uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) std::memset(dac + 3 * (16 + i), greys[i], 3);
  }
}


// Real-mode memory: the vector table and a little driver segment.
constexpr std::uint16_t DriverSegment = 0xC800;
constexpr std::uint16_t DriverOffset = 0x0010;
constexpr std::uint8_t IretOpcode = 0xCF;
constexpr std::uint8_t FarJumpOpcode = 0xEA;

std::uint32_t Physical(std::uint16_t segment, std::uint16_t offset) {
  return (static_cast<std::uint32_t>(segment) << 4) + offset;
}

}  // namespace

void PowerOn() {
  std::memset(screen, 0, sizeof screen);
  videoMode = TextMode;
  LoadDefaultDac(false);
  dacWriteIndex = 0;
  dacComponent = 0;
  pointerCounter = -1;
  lastStatus = -1;
  keyboard.clear();
}

void SetVideoMode(std::uint8_t mode) {
  videoMode = mode;
  if (mode == GraphicsMode) std::memset(screen, 0, sizeof screen);
  LoadDefaultDac(mode == GraphicsMode);
  dacWriteIndex = 0;
  dacComponent = 0;
}

std::uint8_t VideoMode() { return videoMode; }

void SetDacBlock(int first, int count, const std::uint8_t* rgb) {
  for (int i = 0; i < count && first + i < 256; ++i)
    for (int c = 0; c < 3; ++c) dac[3 * (first + i) + c] = rgb[3 * i + c] & 0x3F;
}

void ReadDacBlock(int first, int count, std::uint8_t* rgb) {
  for (int i = 0; i < count && first + i < 256; ++i)
    for (int c = 0; c < 3; ++c) rgb[3 * i + c] = dac[3 * (first + i) + c];
}

void OutPort(std::uint16_t port, std::uint8_t value) {
  if (port == DacWriteIndexPort) {
    dacWriteIndex = value;
    dacComponent = 0;
  } else if (port == DacDataPort) {
    // A component keeps its low 6 bits; the index moves on after blue.
    dac[3 * dacWriteIndex + dacComponent] = value & 0x3F;
    if (++dacComponent == 3) {
      dacComponent = 0;
      dacWriteIndex = (dacWriteIndex + 1) & 0xFF;
    }
  }
}

std::uint8_t InPort(std::uint16_t port) {
  if (port != InputStatus1Port) return 0xFF;
  CheckQuit();
  Backend& b = CurrentBackend();
  int status = InRetrace(b.NowUs()) ? RetraceBit : 0;
  // The same answer twice means the caller waits for a change: let time run
  // on to the next edge instead of spinning. The answer is what that edge
  // begins, even when the sleep ends a little late.
  if (status == lastStatus) {
    std::uint64_t edge = NextRetraceEdgeUs(b.NowUs());
    b.WaitUntilUs(edge);
    status = InRetrace(edge) ? RetraceBit : 0;
  }
  lastStatus = status;
  return static_cast<std::uint8_t>(status);
}

std::uint8_t* ScreenMemory() { return screen; }

const std::uint8_t* DacTable() { return dac; }

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset) {
  std::uint32_t address = Physical(segment, offset);
  MouseDriverKind kind = CurrentBackend().DriverKind();
  // The vector of interrupt 33h, at 0000:00CCh (offset) and 00CEh (segment).
  if (kind == MouseDriverKind::NoVector) return 0;
  switch (address) {
    case 0xCC: return DriverOffset & 0xFF;
    case 0xCD: return DriverOffset >> 8;
    case 0xCE: return DriverSegment & 0xFF;
    case 0xCF: return DriverSegment >> 8;
    default: break;
  }
  if (address == Physical(DriverSegment, DriverOffset))
    return kind == MouseDriverKind::IretVector ? IretOpcode : FarJumpOpcode;
  return 0;
}

std::uint16_t PeekWord(std::uint16_t segment, std::uint16_t offset) {
  return static_cast<std::uint16_t>(PeekByte(segment, offset) |
                                    (PeekByte(segment, offset + 1) << 8));
}

void MouseInterrupt(Registers& r) {
  CheckQuit();
  Backend& b = CurrentBackend();
  // Without a working driver the registers come back as they went in, so a
  // reset never answers FFFFh.
  if (b.DriverKind() != MouseDriverKind::Normal) return;
  switch (r.ax) {
    case 0:
      r.ax = 0xFFFF;
      r.bx = 3;
      pointerCounter = -1;
      break;
    case 1:
      if (pointerCounter < 0) ++pointerCounter;
      break;
    case 2:
      --pointerCounter;
      break;
    case 3: {
      MouseSample sample = b.PollMouse();
      r.bx = sample.buttons;
      r.cx = sample.x;
      r.dx = sample.y;
      break;
    }
    default:
      break;
  }
}

bool PointerVisible() { return pointerCounter == 0; }

bool KeyAvailable() {
  CheckQuit();
  CurrentBackend().KeyTest();
  return !keyboard.empty();
}

std::uint8_t ReadKey() {
  CheckQuit();
  CurrentBackend().KeyTest();
  while (keyboard.empty()) {
    CurrentBackend().WaitForKey();
    CheckQuit();
  }
  std::uint8_t byte = keyboard.front();
  keyboard.pop_front();
  return byte;
}

void PushKeyByte(std::uint8_t byte) { keyboard.push_back(byte); }

std::uint32_t TimeOfDayMs() { return CurrentBackend().TimeOfDayMs(); }

void Delay(std::uint32_t ms) {
  CheckQuit();
  Backend& b = CurrentBackend();
  b.WaitUntilUs(b.NowUs() + std::uint64_t{ms} * 1000);
}

std::uint64_t NowUs() { return CurrentBackend().NowUs(); }

}  // namespace briko::pc
