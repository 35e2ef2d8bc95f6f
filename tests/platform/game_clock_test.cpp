// The game's time under the fast-forward: scaled real time, continuous at
// every change of speed, and jumping over waits at full speed.
#include "platform/pc/game_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace briko {
namespace {

TEST(GameClock, TheKeyCyclesOneTwoFourEightFullAndBack) {
  GameClock clock;
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    seen.push_back(clock.Speed());
    clock.NextSpeed(0);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 8, 0, 1}));
}

TEST(GameClock, RunsAtTheSpeedChosenWithoutAJumpAtAChange) {
  GameClock clock;
  EXPECT_EQ(clock.Now(0), 0u);
  EXPECT_EQ(clock.Now(5000), 5000u);  // 1x: real time
  clock.NextSpeed(10000);             // 2x from real 10 ms on
  EXPECT_EQ(clock.Now(10000), 10000u);
  EXPECT_EQ(clock.Now(11000), 12000u);
  clock.NextSpeed(20000);  // 4x from game 30 ms
  EXPECT_EQ(clock.Now(20000), 30000u);
  EXPECT_EQ(clock.Now(21000), 34000u);
  clock.NextSpeed(30000);  // 8x from game 70 ms
  EXPECT_EQ(clock.Now(30000), 70000u);
  EXPECT_EQ(clock.Now(30250), 72000u);
  EXPECT_FALSE(clock.SkipsWaits());
}

TEST(GameClock, TheRealTimeOfAGameMomentIsTheFirstAtWhichItHasCome) {
  GameClock clock;
  for (int speed = 1; speed <= 8; speed *= 2) {
    const std::uint64_t real = 1000003;
    for (std::uint64_t ahead : {0u, 1u, 7u, 1000u, 14285u, 999999u}) {
      const std::uint64_t game = clock.Now(real) + ahead;
      const std::uint64_t at = clock.RealAt(game, real);
      EXPECT_GE(clock.Now(at), game) << speed << "x, " << ahead << " us ahead";
      if (at > real) {
        EXPECT_LT(clock.Now(at - 1), game) << speed << "x, " << ahead << " us ahead";
      }
      EXPECT_EQ(at - real, (ahead + speed - 1) / speed) << speed << "x, " << ahead << " us ahead";
    }
    EXPECT_EQ(clock.RealAt(clock.Now(real) - 1, real), real) << "a past moment is now";
    clock.NextSpeed(real);
  }
}

TEST(GameClock, AtFullSpeedAWaitIsOverAtOnceAndTimeRunsOnFromItsEnd) {
  GameClock clock;
  for (int i = 0; i < 4; ++i) clock.NextSpeed(1000);
  ASSERT_EQ(clock.Speed(), 0);
  EXPECT_TRUE(clock.SkipsWaits());
  clock.JumpTo(500000, 2000);  // a half-second delay, 1 ms into full speed
  EXPECT_EQ(clock.Now(2000), 500000u);
  EXPECT_EQ(clock.Now(3000), 501000u) << "real time goes on at 1x between waits";
  clock.JumpTo(400000, 4000);  // never backwards
  EXPECT_EQ(clock.Now(4000), 502000u);
  clock.NextSpeed(5000);  // back to 1x where it stands
  EXPECT_EQ(clock.Speed(), 1);
  EXPECT_EQ(clock.Now(6000), 504000u);
}

TEST(SpeedTitle, NamesEverySpeedButTheFirst) {
  EXPECT_EQ(SpeedTitle(1), "briko");
  EXPECT_EQ(SpeedTitle(2), "briko - 2x speed");
  EXPECT_EQ(SpeedTitle(4), "briko - 4x speed");
  EXPECT_EQ(SpeedTitle(8), "briko - 8x speed");
  EXPECT_EQ(SpeedTitle(0), "briko - full speed");
}

}  // namespace
}  // namespace briko
