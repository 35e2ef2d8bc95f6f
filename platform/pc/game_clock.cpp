/*
 * Derives game time from real time as a straight line from an anchor, a pair of moments known to
 * match, and moves the anchor when the speed changes or a wait is skipped.
 */
#include "platform/pc/game_clock.h"

#include <iterator>

namespace briko {

void GameClock::NextSpeed(std::uint64_t realUs) {
  // Must come before the index changes, because Now still has to count the time gone by at the old
  // speed.
  Anchor(Now(realUs), realUs);
  speedIndex = (speedIndex + 1) % static_cast<int>(std::size(Speeds));
}

std::uint64_t GameClock::Now(std::uint64_t realUs) const {
  // Also keeps the unsigned subtraction below from wrapping.
  if (realUs <= realAtAnchor) return gameAtAnchor;
  return gameAtAnchor + (realUs - realAtAnchor) * Factor();
}

// At 8x from a zero anchor, game time 1001 gives (1001 + 7) / 8 = 126; at 125 the game stands at
// 1000.
std::uint64_t GameClock::RealAt(std::uint64_t gameUs, std::uint64_t realUs) const {
  if (gameUs <= Now(realUs)) return realUs;
  // Rounded up: the first real microsecond at which the time has come.
  return realAtAnchor + (gameUs - gameAtAnchor + Factor() - 1) / Factor();
}

void GameClock::JumpTo(std::uint64_t gameUs, std::uint64_t realUs) {
  if (gameUs > Now(realUs)) Anchor(gameUs, realUs);
}

void GameClock::Anchor(std::uint64_t gameUs, std::uint64_t realUs) {
  gameAtAnchor = gameUs;
  realAtAnchor = realUs;
}

std::string SpeedTitle(int speed) {
  if (speed == 1) return "briko";
  if (speed == 0) return "briko - full speed";
  return "briko - " + std::to_string(speed) + "x speed";
}

}  // namespace briko
