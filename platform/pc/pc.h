#pragma once
// The emulated PC: the hardware-shaped operations the game calls where a DOS
// program calls the video BIOS, the VGA ports, screen memory, the mouse
// driver, the keyboard BIOS and the clock. Only this seam and the backends
// behind it know how a modern machine provides them.
#include <cstdint>

namespace briko::pc {

constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;
constexpr int ScreenBytes = ScreenWidth * ScreenHeight;

// Every device back to its state at power-on (text mode, empty buffers).
// Installing a backend does this.
void PowerOn();

// Video BIOS, interrupt 10h.
constexpr std::uint8_t GraphicsMode = 0x13;  // 320 by 200, 256 colours
constexpr std::uint8_t TextMode = 0x03;      // 80 by 25 colour text
void SetVideoMode(std::uint8_t mode);                                // AH = 00h
void SetDacBlock(int first, int count, const std::uint8_t* rgb);     // AX = 1012h
void ReadDacBlock(int first, int count, std::uint8_t* rgb);          // AX = 1017h
std::uint8_t VideoMode();

// VGA ports.
constexpr std::uint16_t DacWriteIndexPort = 0x3C8;
constexpr std::uint16_t DacDataPort = 0x3C9;
constexpr std::uint16_t InputStatus1Port = 0x3DA;
constexpr std::uint8_t RetraceBit = 0x08;
void OutPort(std::uint16_t port, std::uint8_t value);
// A read of the status register that would give the same answer as the read
// before lets time run on to its next change first, so a loop that waits on
// the retrace bit sleeps instead of spinning.
std::uint8_t InPort(std::uint16_t port);

// Screen memory at segment A000h, laid out like a picture.
std::uint8_t* ScreenMemory();
// The DAC as it stands: 256 entries of red, green, blue, 0 to 63.
const std::uint8_t* DacTable();

// Real-mode memory: the interrupt vector table and what its vectors point at.
std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset);
std::uint16_t PeekWord(std::uint16_t segment, std::uint16_t offset);

// The mouse driver, software interrupt 33h (functions 0 to 3).
struct Registers {
  std::uint16_t ax, bx, cx, dx, bp, si, di, ds, es, flags;
};
void MouseInterrupt(Registers& registers);
bool PointerVisible();  // the driver's own show state, for the backends

// Keyboard BIOS buffer.
bool KeyAvailable();       // does not remove the byte
std::uint8_t ReadKey();    // waits for a byte
void PushKeyByte(std::uint8_t byte);  // backends feed typed bytes here

// Clock.
std::uint32_t TimeOfDayMs();
void Delay(std::uint32_t ms);
std::uint64_t NowUs();  // monotonic, from program start

}  // namespace briko::pc
