#pragma once
// The pattern cells an index looks at first: those where the patterns of
// an orientation state the most, so that the Well cells under them part
// the patterns soonest.
#include <cstddef>
#include <vector>

#include "patterns/pattern_reach.h"
#include "patterns/well_view.h"

namespace briko {

struct KeyCell {
  int column, row;  // in the pattern grid
};

// The ClassGrid position under pattern cell (c, r), from the one under
// pattern cell (0, 0).
constexpr int GridOffset(int c, int r) { return c * ClassGrid::RowCount + r; }

// Up to `most` cells, fewer when the others state nothing. The keys only
// speed a search, they never change its answer.
std::vector<KeyCell> ChooseKeyCells(const std::vector<ListedPattern>& patterns, std::size_t most);

}  // namespace briko
