#pragma once
// The window and what it shows: a 320 by 200 RGB frame scaled into the
// picture rectangle, sharp, with black bars. The window library stays in the
// source file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/shared/view_geometry.h"

namespace briko {

class WindowDisplay {
 public:
  // Opens the 960 by 720 window; on failure gives null and says why in `error`.
  static std::unique_ptr<WindowDisplay> Open(std::string& error);
  ~WindowDisplay();

  // Shows a 320 by 200 RGB frame.
  void Show(const std::vector<std::uint8_t>& rgb);
  // The window's contents are lost or its size changed: the frame on show
  // must be drawn again.
  void Invalidate() { stale = true; }
  bool Stale() const { return stale; }
  void ToggleFullscreen();
  void SetTitle(const std::string& title);
  // Takes the window off the screen for the rest of the run.
  void Close();

  Size WindowSize() const;    // in the window system's (logical) units
  Size DrawableSize() const;  // in pixels, larger on a high-density display

 private:
  struct Impl;
  explicit WindowDisplay(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl;
  bool stale = true;
};

}  // namespace briko
