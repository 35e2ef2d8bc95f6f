#pragma once
// How the rows removed per game spread: bars of equal width over the row
// counts from the fewest to the most, and the values worth a label on each
// axis.
#include <vector>

namespace briko::workbench {

struct RowsHistogram {
  long low = 0;    // the fewest rows of a game
  long high = 0;   // the most
  long width = 1;  // row counts a bar holds: bar i holds low + i * width to low + (i + 1) * width - 1
  std::vector<long> counts;  // games in each bar; the last bar holds `high`
  long tallest = 0;
};

// At most `maxBars` bars (at least 1). No games gives one empty bar at 0.
RowsHistogram MakeRowsHistogram(const std::vector<long>& rowsPerGame, int maxBars);

// Labels for an axis from `first` to `last`: both ends, and between them
// round numbers (1, 2 or 5 times a power of ten apart) that stay at least
// a tenth of the span away from the ends. Ascending.
std::vector<long> AxisLabels(long first, long last);

}  // namespace briko::workbench
