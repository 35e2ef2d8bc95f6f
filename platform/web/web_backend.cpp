// The page's canvas as the PC's monitor, its events as mouse and keyboard.
// In the web build this is the window: the program entry asks for the
// window and gets the page. Every wait hands control back to the browser
// (the build's asynchronous unwinding makes the game's loops resumable).
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/pc/display_clock.h"
#include "platform/pc/game_clock.h"
#include "platform/pc/pc.h"
#include "platform/pc/stop.h"
#include "platform/shared/shown_backend.h"
#include "platform/shared/view_geometry.h"
#include "platform/shared/window_backend.h"
#include "platform/shared/window_keys.h"
#include "platform/web/page_events.h"

// The page's side, in platform/web/page.js.
EM_JS(double, web_now_ms, (), { return performance.now(); });
EM_ASYNC_JS(int, web_sleep, (double ms, int idle), { return await Module.brikoPage.sleep(ms, idle != 0); });
EM_JS(int, web_take_event, (int* numbers, char* text, int textSize), {
  return Module.brikoPage.takeEvent(numbers, text, textSize);
});
EM_JS(void, web_stage_size, (int* sizes), { Module.brikoPage.stageSize(sizes); });
EM_JS(void, web_place_canvas, (int x, int y, int width, int height), {
  Module.brikoPage.placeCanvas(x, y, width, height);
});
EM_JS(void, web_show_frame, (const std::uint8_t* rgb), { Module.brikoPage.showFrame(rgb); });
EM_JS(void, web_save_screenshot, (const std::uint8_t* rgb), { Module.brikoPage.saveScreenshot(rgb); });
EM_JS(int, web_files_changed, (), { return Module.brikoPage.filesChanged(); });
EM_JS(void, web_store_files, (), { Module.brikoPage.storeFiles(); });
EM_JS(void, web_show_speed, (int speed), { Module.brikoPage.showSpeed(speed); });

namespace briko {

namespace {

// The page is leaving (tab closed, reloaded or hidden): keep the list as a
// quit would, without stopping. Called by the page between two waits.
extern "C" EMSCRIPTEN_KEEPALIVE void briko_web_leaving() {
  try {
    RunQuitHandler();
  } catch (const ProgramStop&) {
    // A save that failed has written its report; the page is going anyway.
  }
}

// Screen memory and the DAC as the headless `dump` writes them, for the
// page's own checks.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* briko_web_screen_memory() { return pc::ScreenMemory(); }
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* briko_web_dac() { return pc::DacTable(); }

// How the timed waits (retrace edges, delays) ended, for measuring the
// page's frame timing: how many, and how many within the retrace's
// millisecond after their deadline. The page may set them back to zero.
struct WaitCounts {
  std::uint32_t waits = 0;
  std::uint32_t onTime = 0;
};
WaitCounts waitCounts;
extern "C" EMSCRIPTEN_KEEPALIVE WaitCounts* briko_web_wait_counts() { return &waitCounts; }

class WebBackend final : public ShownBackend {
 public:
  WebBackend() : startMs(web_now_ms()) {}

  void WaitUntilUs(std::uint64_t deadlineUs) override {
    for (;;) {
      KeepDisplayGoing();
      std::uint64_t now = NowUs();
      if (now >= deadlineUs) {
        ++waitCounts.waits;
        if (now - deadlineUs < RetraceUs) ++waitCounts.onTime;
        return;
      }
      if (clock.SkipsWaits()) {
        clock.JumpTo(deadlineUs, RealUs());
        YieldEachFrame();
        return;
      }
      SleepPreciselyUntil(std::min(deadlineUs, NextFrameUs(now)));
    }
  }

 private:
  // Where a wait for input ends without one: at the next frame while the
  // picture has something left to show, later when it is up to date (the
  // program is idle until input comes). The game's polling loops wait for
  // input and draw nothing meanwhile, so an idle screen wakes the page a few
  // times a second instead of 70.
  std::uint64_t WaitEnd() override {
    constexpr std::uint64_t IdleWaitUs = 250000;
    std::uint64_t now = NowUs();
    idle = !stale && !monitor.Changed(DriverPointer());
    return idle ? now + IdleWaitUs : NextFrameUs(now);
  }

  std::uint64_t RealUs() const override { return static_cast<std::uint64_t>((web_now_ms() - startMs) * 1000.0); }

  // Gives the browser control until about the game's time given (its
  // timers are late by a millisecond or so); true when an event cut the
  // sleep short (it is taken at the next display step). Enough for waits
  // for input, which only need a frame's pace.
  bool SleepUntil(std::uint64_t gameUs) override {
    std::uint64_t now = RealUs();
    std::uint64_t until = clock.RealAt(gameUs, now);
    if (now >= until) return false;
    return web_sleep(double(until - now) / 1000.0, idle) != 0;
  }

  // The same, on time: the retrace lasts a millisecond. The browser's
  // timers count whole milliseconds and fire a few tenths late, so the
  // timer is set to fire at most 0.9 ms before the deadline (and only its
  // lateness after it); what an early end leaves is slept with zero timers,
  // a few tenths each, and the last 0.3 ms with bare yields (a zero timer
  // could overshoot the retrace). No more yields in a tight loop than that.
  bool SleepPreciselyUntil(std::uint64_t gameUs) {
    constexpr std::uint64_t EarlyUs = 900;
    constexpr std::uint64_t YieldUs = 300;
    std::uint64_t now = RealUs();
    std::uint64_t until = clock.RealAt(gameUs, now);
    if (now >= until) return false;
    std::uint64_t left = until - now;
    if (left <= YieldUs) return web_sleep(-1.0, false) != 0;
    std::uint64_t ms = left > EarlyUs ? (left - EarlyUs + 999) / 1000 : 0;
    return web_sleep(double(ms), false) != 0;
  }

  // At full speed the waits end at once; the browser still gets control
  // once a frame, for its events and the picture.
  void YieldEachFrame() {
    std::uint64_t frame = FrameOf(RealUs());
    if (frame == yieldedFrame) return;
    yieldedFrame = frame;
    web_sleep(-1.0, false);
  }

  // [fast-forward] The speed a page control or the fast-forward key chose (0: full
  // speed, -1: the next one, as the window's key cycles them).
  void ChooseSpeed(int speed) {
    std::uint64_t now = RealUs();
    clock.NextSpeed(now);
    if (speed >= 0) {
      for (std::size_t tries = 1; clock.Speed() != speed && tries < std::size(GameClock::Speeds); ++tries)
        clock.NextSpeed(now);
    }
    web_show_speed(clock.Speed());
  }

  void KeepDisplayGoing() override {
    TakeEvents();
    if (web_files_changed()) web_store_files();
    std::uint64_t frame = FrameOf(RealUs());
    if (frame == shownFrame) return;
    shownFrame = frame;
    PlaceCanvas();
    DriverPoint pointer = DriverPointer();
    if (stale || monitor.Changed(pointer)) {
      stale = false;
      std::vector<std::uint8_t> rgb = monitor.Take(pointer);
      web_show_frame(rgb.data());
    }
  }

  // The stage's size may have changed (page resized, fullscreen, zoom).
  void PlaceCanvas() {
    int sizes[4];
    web_stage_size(sizes);
    Size window{sizes[0], sizes[1]};
    Size drawable{sizes[2], sizes[3]};
    if (window.width == windowSize.width && window.height == windowSize.height &&
        drawable.width == drawableSize.width && drawable.height == drawableSize.height)
      return;
    windowSize = window;
    drawableSize = drawable;
    ViewRect picture = PictureRect(drawable);
    web_place_canvas(picture.x, picture.y, picture.width, picture.height);
  }

  Size PointerAreaSize() override { return windowSize; }
  Size DrawableSize() override { return drawableSize; }

  void TakeEvents() {
    int numbers[3];
    char text[32];
    for (;;) {
      int kind = web_take_event(numbers, text, sizeof text);
      switch (kind) {
        case PageEventNone:
          return;
        case PageEventMove:
          MovePointer(numbers[0], numbers[1]);
          break;
        case PageEventButton:
          MovePointer(numbers[0], numbers[1]);
          buttons.Change(static_cast<std::uint16_t>(numbers[2] & 0x7), (numbers[2] & 0x8) != 0,
                         RealUs());
          break;
        case PageEventKey: {
          KeyBytes bytes = DosKeyBytes(numbers[0], numbers[1] != 0);
          for (int i = 0; i < bytes.count; ++i) PushKey(bytes.bytes[i]);
          break;
        }
        case PageEventText:
          for (char c : DosTextBytes(text)) PushKey(static_cast<std::uint8_t>(c));
          break;
        case PageEventScreenshot: {
          std::vector<std::uint8_t> rgb = MonitorRgb();
          web_save_screenshot(rgb.data());
          break;
        }
        case PageEventExposed:
          stale = true;
          break;
        case PageEventSpeed:
          ChooseSpeed(numbers[0]);
          break;
        default:
          break;
      }
    }
  }

  double startMs;
  std::uint64_t yieldedFrame = ~std::uint64_t{0};
  bool stale = true;
  bool idle = false;  // the last wait for input found the picture up to date
  std::uint64_t shownFrame = ~std::uint64_t{0};
  Size windowSize;
  Size drawableSize;  // the pointer comes in stage coordinates, in page units
};

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend() { return std::make_unique<WebBackend>(); }

}  // namespace briko
