#pragma once
// The mouse driver object: pointer show and hide, polling with click
// detection, waiting for a click.
#include <cstdint>

#include "platform/pc/pc.h"

namespace briko {

class MouseDevice {
 public:
  void Init(std::int16_t cellWidth, std::int16_t cellHeight);
  void Done();
  void ShowPointer();
  void HidePointer();
  void PollMouse();
  void WaitForClick(std::int16_t& x, std::int16_t& y);

  bool Installed = false;
  bool PointerShown = false;
  pc::Registers DriverRegisters{};
  std::uint16_t X = 0;
  std::uint16_t Y = 0;
  std::uint16_t CellX = 0;
  std::uint16_t CellY = 0;
  std::uint16_t PrevCellX = 0;
  std::uint16_t PrevCellY = 0;
  std::uint8_t ButtonCount = 0;
  std::uint16_t Buttons = 0;
  std::uint16_t PrevButtons = 0;
  bool RightDown = false;
  bool MiddleDown = false;
  bool LeftDown = false;
  bool PrevRightDown = false;
  bool PrevMiddleDown = false;
  bool PrevLeftDown = false;
  bool CellChanged = false;
  std::int16_t Status = 0;
  std::int16_t CellWidth = 0;
  std::int16_t CellHeight = 0;
  bool LeftClick = false;
  bool RightClick = false;
  bool MiddleClick = false;

 private:
  static bool DriverPresent();
  void CallDriver();
};

extern MouseDevice Mouse;

// The module's start-up step: the mouse is marked as not installed.
void StartMouse();

}  // namespace briko
