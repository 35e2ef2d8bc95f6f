/*
 * Tracks the mouse through driver interrupts, with DriverRegisters carrying each request in and
 * its answer out. Init has to find and reset the driver first, since CallDriver does nothing while
 * Installed is false. PollMouse keeps the previous poll's state beside the new one to detect
 * clicks and cell changes, and WaitForClick repeats it until a left click.
 */
#include "mouse/mouse.h"

#include "platform/pc/stop.h"

namespace briko {

MouseDevice Mouse;

namespace {
constexpr std::uint16_t MouseVector = 0x33 * 4;  // 00CCh offset, 00CEh segment
constexpr std::uint8_t IretOpcode = 0xCF;
constexpr std::uint16_t DriverAnswer = 0xFFFF;
}  // namespace

bool MouseDevice::DriverPresent() {
  std::uint16_t offset = pc::PeekWord(0, MouseVector);
  std::uint16_t segment = pc::PeekWord(0, MouseVector + 2);
  // A vector with either half zero, or one leading to a bare IRET, counts as no driver.
  if (segment == 0 || offset == 0) return false;
  return pc::PeekByte(segment, offset) != IretOpcode;
}

void MouseDevice::CallDriver() {
  if (Installed) pc::MouseInterrupt(DriverRegisters);
}

void MouseDevice::Init(std::int16_t cellWidth, std::int16_t cellHeight) {
  CellWidth = cellWidth;
  CellHeight = cellHeight;
  if (!DriverPresent()) {
    Installed = false;
    Status = -1;
    return;
  }
  CellX = 0;
  CellY = 0;
  DriverRegisters.ax = 0;
  // Set before the answer is known, because CallDriver would otherwise skip the reset; a wrong
  // answer clears it again.
  Installed = true;
  CallDriver();
  if (DriverRegisters.ax == DriverAnswer) {
    Installed = true;
    ButtonCount = static_cast<std::uint8_t>(DriverRegisters.bx & 0xFF);
    Status = 0;
    PointerShown = false;
    CellX = 1;
    CellY = 1;
    LeftDown = RightDown = MiddleDown = false;
    PrevLeftDown = PrevRightDown = PrevMiddleDown = false;
    Buttons = 0;
    PrevButtons = 0;
    CellChanged = false;
  } else {
    Installed = false;
    ButtonCount = 0;
    Status = -1;
  }
}

// The driver is left as it is: no reset, and the pointer is not hidden.
void MouseDevice::Done() {}

void MouseDevice::ShowPointer() {
  if (PointerShown) return;
  DriverRegisters.ax = 1;
  CallDriver();
  PointerShown = true;
}

void MouseDevice::HidePointer() {
  // The driver counts hides, so a repeated one would need as many shows to undo.
  if (!PointerShown) return;
  DriverRegisters.ax = 2;
  CallDriver();
  PointerShown = false;
}

void MouseDevice::PollMouse() {
  DriverRegisters.ax = 3;
  CallDriver();
  if (!Installed) {
    LeftDown = RightDown = MiddleDown = false;
    return;
  }
  PrevLeftDown = LeftDown;
  PrevRightDown = RightDown;
  PrevMiddleDown = MiddleDown;
  PrevButtons = Buttons;
  Buttons = DriverRegisters.bx;
  PrevCellX = CellX;
  PrevCellY = CellY;
  X = DriverRegisters.cx;
  Y = DriverRegisters.dx;
  if (CellWidth == 0 || CellHeight == 0) RunTimeError(DivisionByZero);
  // The division is on unsigned 16-bit positions; a negative cell size wraps.
  CellX = static_cast<std::uint16_t>(X / static_cast<std::uint16_t>(CellWidth) + 1);
  // Cells count from 1: with a height of 8, Y 7 gives 1 and Y 8 gives 2.
  CellY = static_cast<std::uint16_t>(Y / static_cast<std::uint16_t>(CellHeight) + 1);
  CellChanged = CellX != PrevCellX || CellY != PrevCellY;
  LeftDown = (Buttons & 1) != 0;
  RightDown = (Buttons & 2) != 0;
  MiddleDown = (Buttons & 4) != 0;
  // A click is the release: down at the last poll, up at this one.
  LeftClick = PrevLeftDown && !LeftDown;
  RightClick = PrevRightDown && !RightDown;
  MiddleClick = PrevMiddleDown && !MiddleDown;
}

void MouseDevice::WaitForClick(std::int16_t& x, std::int16_t& y) {
  do {
    PollMouse();
  } while (!LeftClick);
  LeftClick = false;
  // The driver's columns are twice as fine as the screen's: 358 becomes 179, the first column
  // inside NextPieceArea. Rows match already.
  x = static_cast<std::int16_t>(X / 2);
  y = static_cast<std::int16_t>(Y);
}

void StartMouse() { Mouse.Installed = false; }

}  // namespace briko
