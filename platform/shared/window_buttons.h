#pragma once
// [queued-clicks] The mouse buttons as the driver reports them, one change
// per poll: a press and release that both come between two polls still show
// as down at one poll and up at the next, so a quick click is not lost.
// Changes that waited long for a poll (the game was busy and not looking at
// the mouse) count only for the state they leave, as they would with a
// driver that is only sampled: a click made during a fade does not act later.
#include <cstddef>
#include <cstdint>
#include <deque>

namespace briko {

class ButtonQueue {
 public:
  // A button (bit 0 left, 1 right, 2 middle) went down or up at this time.
  void Change(std::uint16_t bit, bool down, std::uint64_t nowUs);
  // The state for one driver poll: the next queued change, or the last state.
  std::uint16_t Poll(std::uint64_t nowUs);
  bool Pending() const { return !changes.empty(); }

  static constexpr std::uint64_t StaleUs = 250000;
  static constexpr std::size_t Limit = 16;  // a few quick clicks

 private:
  struct Transition {
    std::uint16_t state;  // the buttons after the change
    std::uint64_t atUs;
  };
  std::uint16_t reported = 0;
  std::uint16_t latest = 0;
  std::deque<Transition> changes;  // not yet polled, oldest first
};

}  // namespace briko
