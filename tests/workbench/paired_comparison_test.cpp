/*
 * Checks the statistics behind comparing two lists of game results: the mean of one list with its
 * interval, then two lists compared game by game. Tables of cases run through one loop per
 * function. The expected intervals are written out as 1.96 * sqrt(sum of squared deviations / (n -
 * 1) / n), so they can be traced to the numbers in the case.
 */
#include "workbench/paired_comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace briko {
namespace {

using workbench::ComparePaired;
using workbench::MeanWithInterval;
using workbench::PairedComparison;

struct MeanCase {
  const char* name;
  std::vector<double> values;
  double mean, interval;
};

TEST(MeanWithInterval, NormalIntervalOfTheMean) {
  // For 1, 2, 3, 4 the squared deviations from 2.5 add up to 5, which gives about 1.265. With one
  // value n - 1 is 0 and the formula has no answer, so an interval of 0 is expected instead.
  const MeanCase cases[] = {
      {"no values", {}, 0, 0},
      {"one value has no spread", {7}, 7, 0},
      {"four values", {1, 2, 3, 4}, 2.5, 1.96 * std::sqrt(5.0 / 3 / 4)},
      {"all the same", {6, 6, 6}, 6, 0},
  };
  for (const MeanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = MeanWithInterval(c.values);
    EXPECT_NEAR(result.mean, c.mean, 1e-9);
    EXPECT_NEAR(result.interval, c.interval, 1e-9);
  }
}

struct PairedCase {
  const char* name;
  std::vector<long> first, second;
  double difference, interval;  // expected, worked out by hand
  long more, fewer, same;
};

// Worked example: 10, 20, 30, 40 against 12, 19, 35, 44 differ by 2, -1, 5, 4, with mean 2.5 and
// squared deviations 0.25 + 12.25 + 6.25 + 2.25 = 21.
TEST(ComparePaired, DifferencesAreTakenGameByGame) {
  // The last two cases hold the same rows for each list, so the same two
  // means and the same unpaired interval, but differ in which game got
  // which: only a comparison game by game tells them apart.
  const PairedCase cases[] = {
      {"a list against itself", {5, 9, 2, 14}, {5, 9, 2, 14}, 0, 0, 0, 0, 4},
      {"a constant gain", {10, 20, 30, 40}, {13, 23, 33, 43}, 3, 0, 4, 0, 0},
      {"the second a little better in most games", {10, 20, 30, 40}, {12, 19, 35, 44}, 2.5,
       1.96 * std::sqrt(21.0 / 3 / 4), 3, 1, 0},
      {"the same rows in other games", {10, 20, 30, 40}, {19, 12, 44, 35}, 2.5, 1.96 * std::sqrt(341.0 / 3 / 4), 2,
       2, 0},
      {"a loss", {8, 3}, {2, 3}, -3, 1.96 * std::sqrt(18.0 / 1 / 2), 0, 1, 1},
  };
  for (const PairedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PairedComparison result = ComparePaired(c.first, c.second);
    EXPECT_NEAR(result.difference.mean, c.difference, 1e-9);
    EXPECT_NEAR(result.difference.interval, c.interval, 1e-9);
    // The mean of the differences equals the difference of the means, whatever the pairing.
    EXPECT_NEAR(result.second.mean - result.first.mean, c.difference, 1e-9);
    EXPECT_EQ(result.secondMore, c.more);
    EXPECT_EQ(result.secondFewer, c.fewer);
    EXPECT_EQ(result.same, c.same);
    // Swapped, the difference changes sign and nothing else.
    const PairedComparison swapped = ComparePaired(c.second, c.first);
    EXPECT_NEAR(swapped.difference.mean, -c.difference, 1e-9);
    EXPECT_NEAR(swapped.difference.interval, c.interval, 1e-9);
    EXPECT_EQ(swapped.secondMore, c.fewer);
  }
}

TEST(ComparePaired, TheUnpairedIntervalComesFromBothMeans) {
  const PairedComparison result = ComparePaired({10, 20, 30, 40}, {12, 19, 35, 44});
  EXPECT_NEAR(result.first.mean, 25, 1e-9);
  EXPECT_NEAR(result.first.interval, 1.96 * std::sqrt(500.0 / 3 / 4), 1e-9);
  EXPECT_NEAR(result.second.mean, 27.5, 1e-9);
  EXPECT_NEAR(result.second.interval, 1.96 * std::sqrt(641.0 / 3 / 4), 1e-9);
  EXPECT_NEAR(result.unpairedInterval, 1.96 * std::sqrt((500.0 + 641.0) / 3 / 4), 1e-9);
  // About 19.1 against 5 * 2.6: pairing takes out the spread between games that both lists share.
  EXPECT_GT(result.unpairedInterval, 5 * result.difference.interval);
}

// Results are paired by position, so a third result without a partner has to throw.
TEST(ComparePaired, ResultsOfUnequalCountsAreRefused) {
  EXPECT_THROW(ComparePaired({1, 2, 3}, {1, 2}), std::invalid_argument);
}

}  // namespace
}  // namespace briko
