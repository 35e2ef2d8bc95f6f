#include "platform/shared/window_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/png.h"
#include "platform/pc/display_clock.h"
#include "platform/pc/pc.h"
#include "platform/pc/console.h"
#include "platform/pc/stop.h"
#include "platform/shared/area_scale.h"
#include "platform/shared/shown_backend.h"
#include "platform/shared/view_geometry.h"
#include "platform/shared/window_keys.h"
#include "platform/window/window_display.h"

namespace briko {

namespace {

std::uint16_t ButtonBit(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

// A file name in the current directory that is not taken yet.
std::string FreeScreenshotName() {
  for (int n = 1; n <= 9999; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "briko%03d.png", n);
    std::error_code error;
    if (!std::filesystem::exists(name, error) && !error) return name;
  }
  return {};
}

class WindowBackend final : public ShownBackend {
 public:
  explicit WindowBackend(std::unique_ptr<WindowDisplay> display)
      : display(std::move(display)), start(std::chrono::steady_clock::now()) {
    focused = SDL_GetKeyboardFocus() != nullptr;
    SDL_StartTextInput();
  }

  ~WindowBackend() override {
    display.reset();
    SDL_Quit();
  }

  void WaitUntilUs(std::uint64_t deadlineUs) override {
    for (;;) {
      KeepDisplayGoing();
      std::uint64_t now = NowUs();
      if (now >= deadlineUs) return;
      if (clock.SkipsWaits()) {
        clock.JumpTo(deadlineUs, RealUs());
        return;
      }
      SleepUntil(std::min(deadlineUs, NextFrameUs(now)));
    }
  }

 private:
  std::uint64_t RealUs() const override {
    auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
  }

  // Sleeps towards the game's time given; true when it was cut short by an
  // event, which it has handled. The window library's wait counts whole
  // milliseconds and may overrun by one, while the retrace lasts only one:
  // the last two milliseconds or so are slept without it, to the microsecond.
  bool SleepUntil(std::uint64_t gameUs) override {
    constexpr std::uint64_t PreciseUs = 2500;
    std::uint64_t now = RealUs();
    std::uint64_t until = clock.RealAt(gameUs, now);
    if (now >= until) return false;
    std::uint64_t left = until - now;
    if (left < PreciseUs) {
      std::this_thread::sleep_for(std::chrono::microseconds(left));
      return false;
    }
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, static_cast<int>((left - PreciseUs) / 1000 + 1))) return false;
    Handle(event);
    return true;
  }

  // Takes the events that have arrived and shows a frame when a frame edge
  // of the real monitor has passed since the last one, whatever the speed.
  void KeepDisplayGoing() override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // [text-mode-closes] Text mode after graphics comes only as the program
    // ends; a window cannot show it, so it goes at once instead of showing
    // black through the text screen's fades.
    if (pc::VideoMode() == pc::GraphicsMode) {
      graphicsShown = true;
    } else if (graphicsShown && !closed) {
      display->Close();
      closed = true;
    }
    std::uint64_t frame = FrameOf(RealUs());
    if (frame == shownFrame) return;
    shownFrame = frame;
    DriverPoint pointer = DriverPointer();
    if (!closed && (display->Stale() || monitor.Changed(pointer))) display->Show(monitor.Take(pointer));
  }

  Size PointerAreaSize() override { return display->WindowSize(); }
  Size DrawableSize() override { return display->DrawableSize(); }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        QuitNow();
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window.event);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        display->Invalidate();
        break;
      case SDL_MOUSEMOTION:
        if (focused) MovePointer(event.motion.x, event.motion.y);
        FollowSystemCursor(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // [focus-click] Buttons count even before the focus has come: the
        // click that focuses the window is meant for the button under it.
        MovePointer(event.button.x, event.button.y);
        buttons.Change(ButtonBit(event.button.button), event.type == SDL_MOUSEBUTTONDOWN, RealUs());
        break;
      case SDL_KEYDOWN:
        HandleKey(event.key.keysym, event.key.repeat != 0);
        break;
      case SDL_TEXTINPUT:
        for (char c : DosTextBytes(event.text.text)) PushKey(static_cast<std::uint8_t>(c));
        break;
      default:
        break;
    }
  }

  void HandleWindowEvent(std::uint8_t what) {
    switch (what) {
      case SDL_WINDOWEVENT_FOCUS_GAINED: {
        focused = true;
        int x, y;
        SDL_GetMouseState(&x, &y);
        MovePointer(x, y);
        FollowSystemCursor(x, y);
        break;
      }
      case SDL_WINDOWEVENT_FOCUS_LOST:
        focused = false;
        FollowSystemCursor(pointerX, pointerY);
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED: {
        display->Invalidate();
        int x, y;
        SDL_GetMouseState(&x, &y);
        FollowSystemCursor(x, y);  // the bars have moved
        break;
      }
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESTORED:
        display->Invalidate();
        break;
      default:
        break;
    }
  }

  void HandleKey(const SDL_Keysym& key, bool repeated) {
    // [fast-forward] The window's own key, which the game never sees.
    if (key.scancode == SDL_SCANCODE_F11) {
      if (!repeated) {
        clock.NextSpeed(RealUs());
        display->SetTitle(SpeedTitle(clock.Speed()));
      }
      return;
    }
    if (key.scancode == SDL_SCANCODE_F12) {
      SaveScreenshot();
      return;
    }
    bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    if (enter && (key.mod & KMOD_ALT)) {
      display->ToggleFullscreen();
      return;
    }
    KeyBytes bytes = DosKeyBytes(key.scancode, key.mod & KMOD_NUM);
    for (int i = 0; i < bytes.count; ++i) PushKey(bytes.bytes[i]);
  }

  // The system's cursor is hidden over the picture while the window has the
  // focus (the game draws its own pointer there, or none), and shown over
  // the bars and while the game's pointer does not follow the mouse.
  void FollowSystemCursor(int x, int y) {
    Size drawable = display->DrawableSize();
    bool hide = focused && OnPicture(PictureRect(drawable),
                                     WindowToDrawable(x, y, display->WindowSize(), drawable));
    if (hide == cursorHidden) return;
    cursorHidden = hide;
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
  }

  // The screen as it looks, without the pointer and at 4:3, into a fresh
  // PNG file.
  void SaveScreenshot() {
    std::string name = FreeScreenshotName();
    std::vector<std::uint8_t> rgb = ScaleByArea(MonitorRgb().data(), {pc::ScreenWidth, pc::ScreenHeight},
                                                ScreenshotSize);
    if (!name.empty() && WritePng(name, ScreenshotSize.width, ScreenshotSize.height, rgb.data()))
      ConsoleWrite("Screenshot " + name);
    else
      ConsoleWrite("Screenshot not saved");
    ConsoleEndLine();
  }

  std::unique_ptr<WindowDisplay> display;
  std::chrono::steady_clock::time_point start;
  std::uint64_t shownFrame = ~std::uint64_t{0};
  bool focused = false;
  bool graphicsShown = false;
  bool closed = false;
  bool cursorHidden = false;
};

// The display servers the environment names (a Wayland client without
// WAYLAND_DISPLAY only complains), then the console's own graphics.
std::string VisibleVideoDrivers() {
  std::string drivers;
  if (std::getenv("DISPLAY")) drivers += "x11,";
  if (std::getenv("WAYLAND_DISPLAY")) drivers += "wayland,";
  return drivers + "KMSDRM";
}

void SayNoWindow(const std::string& why) {
  std::fprintf(stderr, "briko: cannot open a window: %s; BRIKO_VIDEO=headless runs without one\n",
               why.c_str());
}

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend() {
  // Ctrl+C and SIGTERM belong to the program, not to the window library.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Where the library itself would drop the click that focuses the window.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Only drivers that show something: the library would otherwise fall back
  // to an off-screen one, and the program would run unseen until killed.
  // SDL_VIDEODRIVER still overrides this.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, VisibleVideoDrivers().c_str());
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      SayNoWindow("no display (DISPLAY and WAYLAND_DISPLAY are unset)");
    else
      SayNoWindow(SDL_GetError());
    return nullptr;
  }
  std::string error;
  std::unique_ptr<WindowDisplay> display = WindowDisplay::Open(error);
  if (!display) {
    SayNoWindow(error);
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<WindowBackend>(std::move(display));
}

}  // namespace briko
