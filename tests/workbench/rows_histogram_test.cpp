#include "workbench/rows_histogram.h"

#include <gtest/gtest.h>

#include <numeric>

namespace briko::workbench {
namespace {

TEST(RowsHistogram, BarsRunFromTheFewestRowsToTheMostAndHoldEveryGame) {
  const struct {
    std::vector<long> rows;
    int maxBars;
    long low, high, width;
    std::vector<long> counts;
  } cases[] = {
      {{}, 10, 0, 0, 1, {0}},
      {{7}, 10, 7, 7, 1, {1}},
      {{3, 5, 5, 4}, 10, 3, 5, 1, {1, 1, 2}},
      // 11 row counts in bars of 2: the last bar holds the maximum alone.
      {{10, 20, 11, 12}, 6, 10, 20, 2, {2, 1, 0, 0, 0, 1}},
      // 3510 row counts in 60 bars of 59; the maximum in the last.
      {{11, 3520, 552, 552}, 60, 11, 3520, 59, {}},
  };
  for (const auto& c : cases) {
    const RowsHistogram histogram = MakeRowsHistogram(c.rows, c.maxBars);
    EXPECT_EQ(histogram.low, c.low);
    EXPECT_EQ(histogram.high, c.high);
    EXPECT_EQ(histogram.width, c.width);
    if (!c.counts.empty()) EXPECT_EQ(histogram.counts, c.counts);
    EXPECT_LE(static_cast<int>(histogram.counts.size()), c.maxBars);
    // The last bar starts at or below the maximum and reaches it.
    const long lastStart = histogram.low + static_cast<long>(histogram.counts.size() - 1) * histogram.width;
    EXPECT_LE(lastStart, histogram.high);
    EXPECT_GE(lastStart + histogram.width - 1, histogram.high);
    EXPECT_EQ(std::accumulate(histogram.counts.begin(), histogram.counts.end(), 0L),
              static_cast<long>(c.rows.size()));
  }
}

TEST(RowsHistogram, AxisLabelsAreTheEndsAndRoundNumbersBetween) {
  const struct {
    long first, last;
    std::vector<long> labels;
  } cases[] = {
      {0, 0, {0}},
      {0, 1, {0, 1}},
      {0, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {0, 12, {0, 2, 4, 6, 8, 10, 12}},
      {11, 3520, {11, 500, 1000, 1500, 2000, 2500, 3000, 3520}},
      // Round numbers close to an end give way to it.
      {0, 1040, {0, 200, 400, 600, 800, 1040}},
  };
  for (const auto& c : cases) EXPECT_EQ(AxisLabels(c.first, c.last), c.labels) << c.first << " to " << c.last;
}

}  // namespace
}  // namespace briko::workbench
