#pragma once
// Two pattern lists played on the same games. Where the two place the same
// pieces alike, the difference game by game varies less than either list's
// rows, and its interval tells a real change apart with fewer games than
// two separate means would; it is the right interval in every case.
#include <vector>

namespace briko::workbench {

// A mean and half the width of its 95 % interval (normal approximation;
// 0 with fewer than two values).
struct MeanInterval {
  double mean = 0;
  double interval = 0;
};

MeanInterval MeanWithInterval(const std::vector<double>& values);

struct PairedComparison {
  MeanInterval first, second;
  // Second minus first, game by game.
  MeanInterval difference;
  // Half the width of the interval the difference of the two means would
  // have if the games were not the same: for comparison only.
  double unpairedInterval = 0;
  long secondMore = 0, secondFewer = 0, same = 0;  // games
};

// first[i] and second[i] are the rows of the same game played by each list;
// the two must be of one size.
PairedComparison ComparePaired(const std::vector<long>& first, const std::vector<long>& second);

}  // namespace briko::workbench
