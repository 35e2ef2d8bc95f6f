/*
 * Builds the frame to show and remembers what it was built from. Take stores the mode, pointer,
 * screen and DAC, and Changed compares the live values with that copy, so a frame reported as
 * changed stays so until Take is called.
 */
#include "platform/shared/window_frame.h"

#include <cstring>

#include "platform/files/png.h"
#include "platform/shared/window_pointer.h"

namespace briko {

std::vector<std::uint8_t> MonitorRgb() {
  if (pc::VideoMode() != pc::GraphicsMode)
    return std::vector<std::uint8_t>(static_cast<std::size_t>(pc::ScreenBytes) * 3, 0);
  return ScreenRgb();
}

bool MonitorFrame::Changed(DriverPoint pointer) const {
  // Past this line the stored mode is also the current one, so the next test can use either.
  if (!taken || pc::VideoMode() != mode) return true;
  if (mode != pc::GraphicsMode) return false;  // black whatever memory holds
  bool shown = pc::PointerVisible();
  if (shown != pointerShown) return true;
  // The pointer is drawn on whole pixels: a move within one changes nothing.
  if (shown && (pointer.x / 2 != pointerAt.x / 2 || pointer.y != pointerAt.y)) return true;
  // The full memory comparisons come last, after the cheap tests have had their chance to decide.
  return std::memcmp(screen, pc::ScreenMemory(), sizeof screen) != 0 ||
         std::memcmp(dac, pc::DacTable(), sizeof dac) != 0;
}

std::vector<std::uint8_t> MonitorFrame::Take(DriverPoint pointer) {
  taken = true;
  mode = pc::VideoMode();
  pointerShown = pc::PointerVisible();
  pointerAt = pointer;
  std::memcpy(screen, pc::ScreenMemory(), sizeof screen);
  std::memcpy(dac, pc::DacTable(), sizeof dac);
  std::vector<std::uint8_t> rgb = MonitorRgb();
  // Drawn into the copy after the screen was saved, so the pointer never counts as a screen
  // change. Driver x is halved to a pixel column.
  if (mode == pc::GraphicsMode && pointerShown) DrawPointer(rgb.data(), pointer.x / 2, pointer.y);
  return rgb;
}

}  // namespace briko
