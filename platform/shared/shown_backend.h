#pragma once
// What the window and the page share as backends: the game's clock, the
// pointer, the buttons and the key bytes, and the waits for input on top
// of them. Each backend adds its own sleeping, events and display.
#include <cstdint>

#include "platform/pc/backend.h"
#include "platform/pc/display_clock.h"
#include "platform/pc/game_clock.h"
#include "platform/shared/view_geometry.h"
#include "platform/shared/window_buttons.h"
#include "platform/shared/window_frame.h"

namespace briko {

class ShownBackend : public Backend {
 public:
  // The game's time: real time run faster by the chosen speed.
  std::uint64_t NowUs() override { return clock.Now(RealUs()); }
  std::uint32_t TimeOfDayMs() override;
  // A game loop polls the mouse without pause; each poll sleeps until the
  // end of the wait (WaitEnd) or the next input, whichever is first.
  MouseSample PollMouse() override;
  void KeyTest() override { KeepDisplayGoing(); }
  // Gives up at the end of the wait without a key, so that the caller can
  // look at its own stop requests; it calls again while the buffer stays
  // empty.
  void WaitForKey() override;

 protected:
  // Microseconds of real time since the backend started.
  virtual std::uint64_t RealUs() const = 0;
  // Sleeps towards the game's time given; true when an event cut it short.
  virtual bool SleepUntil(std::uint64_t gameUs) = 0;
  // Takes the events that have arrived and shows a frame when one is due.
  virtual void KeepDisplayGoing() = 0;
  // The sizes the pointer's coordinates are measured in, and the drawable's.
  virtual Size PointerAreaSize() = 0;
  virtual Size DrawableSize() = 0;
  // Where a wait for input ends without one: at the next frame.
  virtual std::uint64_t WaitEnd() { return NextFrameUs(NowUs()); }

  // The pointer in mouse driver units.
  DriverPoint DriverPointer();
  void PushKey(std::uint8_t byte);
  void MovePointer(int x, int y);

  GameClock clock;
  MonitorFrame monitor;
  ButtonQueue buttons;
  int pointerX = 0;  // in the pointer area's coordinates
  int pointerY = 0;

 private:
  std::uint64_t keyBytesPushed = 0;
};

}  // namespace briko
