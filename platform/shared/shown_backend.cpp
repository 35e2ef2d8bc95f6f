/*
 * Answers the game's polls and key waits by sleeping until input or a time limit. Each wait asks
 * WaitEnd for its limit once, and the derived backend does the sleeping. Events taken by
 * KeepDisplayGoing come back through MovePointer, PushKey and the button queue, whose results are
 * read here afterwards.
 */
#include "platform/shared/shown_backend.h"

#include <chrono>
#include <ctime>

#include "platform/pc/display_clock.h"
#include "platform/pc/pc.h"

namespace briko {

std::uint32_t ShownBackend::TimeOfDayMs() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // The milliseconds come from UTC but fit the local second, as zone offsets are whole seconds:
  // 01:02:03.456 gives 3723456.
  return static_cast<std::uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 +
                                    ms % 1000);
}

MouseSample ShownBackend::PollMouse() {
  std::uint64_t until = WaitEnd();
  while (!buttons.Pending() && NowUs() < until && !SleepUntil(until)) {
  }
  // Must run before the pointer and buttons are read: the event that ended the sleep may still be
  // waiting to be taken.
  KeepDisplayGoing();
  DriverPoint point = DriverPointer();
  return {static_cast<std::uint16_t>(point.x), static_cast<std::uint16_t>(point.y), buttons.Poll(RealUs())};
}

void ShownBackend::WaitForKey() {
  std::uint64_t pushedBefore = keyBytesPushed;
  std::uint64_t until = WaitEnd();
  for (;;) {
    // Events are taken before the test, so a key that has already arrived ends the wait without a
    // sleep.
    KeepDisplayGoing();
    if (keyBytesPushed != pushedBefore || NowUs() >= until) return;
    SleepUntil(until);
  }
}

DriverPoint ShownBackend::DriverPointer() {
  Size drawable = DrawableSize();
  return DriverPosition(PictureRect(drawable), WindowToDrawable(pointerX, pointerY, PointerAreaSize(), drawable));
}

void ShownBackend::PushKey(std::uint8_t byte) {
  pc::PushKeyByte(byte);
  ++keyBytesPushed;
}

void ShownBackend::MovePointer(int x, int y) {
  pointerX = x;
  pointerY = y;
}

}  // namespace briko
