#pragma once
// What the monitor shows, and whether it changed: the window draws a frame
// only when the screen, the DAC, the mode or the pointer moved on, so an
// idle screen costs next to nothing.
#include <cstdint>
#include <vector>

#include "platform/pc/pc.h"
#include "platform/shared/view_geometry.h"

namespace briko {

// The graphics screen through the DAC as 320 by 200 RGB, or black in text mode.
std::vector<std::uint8_t> MonitorRgb();

class MonitorFrame {
 public:
  // Whether the frame for the pointer at this driver position differs from
  // the last one taken.
  bool Changed(DriverPoint pointer) const;
  // That frame, with the driver's pointer over it while the driver shows it.
  std::vector<std::uint8_t> Take(DriverPoint pointer);

 private:
  bool taken = false;
  std::uint8_t mode = 0;
  bool pointerShown = false;
  DriverPoint pointerAt;
  std::uint8_t screen[pc::ScreenBytes] = {};
  std::uint8_t dac[768] = {};
};

}  // namespace briko
