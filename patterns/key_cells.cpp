#include "patterns/key_cells.h"

#include <algorithm>
#include <array>
#include <bit>

namespace briko {

// Greedily, the cell that leaves the fewest patterns standing, when each
// pattern stands with the chance that the keys so far let it through and
// the Well's four classes are equally likely. An even sample of a long list
// chooses as well and keeps the start-up short.
std::vector<KeyCell> ChooseKeyCells(const std::vector<ListedPattern>& all, std::size_t most) {
  constexpr std::size_t MostSampled = 512;
  std::vector<ListedPattern> patterns;
  const std::size_t step = (all.size() + MostSampled - 1) / MostSampled;
  for (std::size_t i = 0; i < all.size(); i += std::max<std::size_t>(step, 1)) patterns.push_back(all[i]);
  // How much of the Well each pattern cell lets through, by cell.
  std::array<double, 1 << WellClassCount> share{};
  for (unsigned classes = 0; classes < share.size(); ++classes)
    share[classes] = std::popcount(classes) / double{WellClassCount};
  std::array<std::array<std::vector<double>, 11>, 11> passing;
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 10; ++r)
      for (const ListedPattern& pattern : patterns)
        passing[c][r].push_back(share[AgreeingClasses(pattern.record->Cell(c, r))]);
  std::vector<double> chance(patterns.size(), 1.0);
  std::array<std::array<bool, 11>, 11> taken{};
  std::vector<KeyCell> keys;
  while (keys.size() < most) {
    double bestLeft = 0;
    for (const double c : chance) bestLeft += c;
    KeyCell best{0, 0};
    for (int c = 1; c <= 10; ++c) {
      for (int r = 1; r <= 10; ++r) {
        if (taken[c][r]) continue;
        double left = 0;
        for (std::size_t i = 0; i < patterns.size(); ++i) left += chance[i] * passing[c][r][i];
        if (left < bestLeft) {
          bestLeft = left;
          best = {c, r};
        }
      }
    }
    if (best.column == 0) break;  // no other cell states anything
    taken[best.column][best.row] = true;
    keys.push_back(best);
    for (std::size_t i = 0; i < patterns.size(); ++i) chance[i] *= passing[best.column][best.row][i];
  }
  return keys;
}

}  // namespace briko
