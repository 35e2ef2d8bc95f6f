/*
 * Groups per-game row counts into equal bars and picks round axis labels, both in whole-number
 * arithmetic.
 */
#include "workbench/rows_histogram.h"

#include <algorithm>

namespace briko::workbench {

RowsHistogram MakeRowsHistogram(const std::vector<long>& rowsPerGame, int maxBars) {
  RowsHistogram histogram;
  if (!rowsPerGame.empty()) {
    histogram.low = *std::min_element(rowsPerGame.begin(), rowsPerGame.end());
    histogram.high = *std::max_element(rowsPerGame.begin(), rowsPerGame.end());
  }
  // With no games low and high stay 0, so this is 1 and there is still one bar to take the tallest
  // of.
  const long values = histogram.high - histogram.low + 1;
  const long bars = std::max(1, maxBars);
  // Rounded up so that the bars suffice: 3 to 25 is 23 values, which for 10 bars gives width 3 and
  // then 8 bars.
  histogram.width = (values + bars - 1) / bars;
  histogram.counts.assign(static_cast<std::size_t>((values + histogram.width - 1) / histogram.width), 0);
  for (long rows : rowsPerGame) ++histogram.counts[static_cast<std::size_t>((rows - histogram.low) / histogram.width)];
  histogram.tallest = *std::max_element(histogram.counts.begin(), histogram.counts.end());
  return histogram;
}

std::vector<long> AxisLabels(long first, long last) {
  std::vector<long> labels{first};
  const long span = last - first;
  if (span <= 0) return labels;
  long step = 1;
  // The largest round step that still cuts the span into five or more.
  for (long power = 1; power <= span; power *= 10)
    for (long factor : {1L, 2L, 5L})
      if (power * factor * 5 <= span) step = power * factor;
  // For 0 to 230 the step is 20 and the margin 23, so 20 and 220 are dropped and 40 to 200 stay
  // between the ends.
  const long margin = span / 10;
  for (long value = (first / step + 1) * step; value < last; value += step)
    if (value - first > margin && last - value > margin) labels.push_back(value);
  labels.push_back(last);
  return labels;
}

}  // namespace briko::workbench
