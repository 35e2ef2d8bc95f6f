/*
 * Queues each real change as a full button state, so a later entry stands without the earlier
 * ones.
 */
#include "platform/shared/window_buttons.h"

namespace briko {

void ButtonQueue::Change(std::uint16_t bit, bool down, std::uint64_t nowUs) {
  auto next = static_cast<std::uint16_t>(down ? latest | bit : latest & ~bit);
  if (next == latest) return;
  latest = next;
  changes.push_back({next, nowUs});
  // Dropping the oldest loses a click at most, not the final state.
  if (changes.size() > Limit) changes.pop_front();
}

// The last entry stays however old it is, so the buttons' final state still gets reported.
std::uint16_t ButtonQueue::Poll(std::uint64_t nowUs) {
  while (changes.size() > 1 && changes.front().atUs + StaleUs < nowUs) changes.pop_front();
  if (!changes.empty()) {
    reported = changes.front().state;
    changes.pop_front();
  }
  return reported;
}

}  // namespace briko
