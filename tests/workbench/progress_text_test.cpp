/*
 * Tests the exact text of the progress line and of durations, through tables of expected strings.
 */
#include "workbench/progress_text.h"

#include <gtest/gtest.h>

namespace briko::workbench {
namespace {

TEST(ProgressText, TheBarAloneAtFirstThenTheRateAndTheTimeLeft) {
  const std::string empty(40, '.');
  const struct {
    long done, games;
    double seconds;
    std::string line;
  } cases[] = {
      {0, 100, 0.5, "[" + empty + "] 0/100 games"},
      {50, 100, 1.0, "[" + std::string(20, '#') + std::string(20, '.') + "] 50/100 games"},
      // No game done yet: no rate to go by.
      {0, 100, 10, "[" + empty + "] 0/100 games"},
      {40, 100, 4, "[" + std::string(16, '#') + std::string(24, '.') + "] 40/100 games, 10 games/s, 6 s left"},
      {3, 1000, 6, "[" + empty + "] 3/1000 games, 0.5 games/s, 33 min 14 s left"},
      {100, 100, 20, "[" + std::string(40, '#') + "] 100/100 games, 5 games/s, 0 s left"},
  };
  // Whole lines are compared: 3 of 1000 games in 6 s make 0.5 games/s, so the 997 left take 1994
  // s, or 33 min 14 s.
  for (const auto& c : cases) EXPECT_EQ(ProgressLine(c.done, c.games, c.seconds), c.line);
}

TEST(ProgressText, DurationsInTheUnitsThatMatter) {
  EXPECT_EQ(Duration(0), "0 s");
  EXPECT_EQ(Duration(59.4), "59 s");
  EXPECT_EQ(Duration(60), "1 min 00 s");
  EXPECT_EQ(Duration(3599), "59 min 59 s");
  // From an hour up the seconds are dropped and the minutes padded to two digits.
  EXPECT_EQ(Duration(3600 * 2 + 5 * 60 + 30), "2 h 05 min");
}

}  // namespace
}  // namespace briko::workbench
