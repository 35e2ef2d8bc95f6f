#pragma once
// The four cells of each orientation as steps from the piece position,
// worked out once from PieceShape so that the movement tests and the matcher
// need not scan the 4 by 4 box on every call.
#include <array>
#include <cstdint>

#include "board/catalogue.h"

namespace briko {

// The Well cell of a piece cell is (column + columnStep, row + rowStep) for
// a piece at (column, row). Shape column k and row m give the steps
// k - 1 - ShapeColumnOffset and m - 1.
struct CellStep {
  std::int8_t columnStep = 0;
  std::int8_t rowStep = 0;
};

struct CellSteps {
  std::array<CellStep, 4> steps{};
  int count = 0;

  const CellStep* begin() const { return steps.data(); }
  const CellStep* end() const { return steps.data() + count; }
};

namespace detail {
// Visits the box by shape column (outer) and shape row (inner), keeping the
// cells that `keep` accepts.
template <typename Keep>
constexpr std::array<CellSteps, OrientationCount> CollectCells(Keep keep) {
  std::array<CellSteps, OrientationCount> table{};
  for (Orientation o = 1; o <= OrientationCount; ++o) {
    CellSteps& cells = table[o - 1];
    for (int k = 1; k <= 4; ++k)
      for (int m = 1; m <= 4; ++m)
        if (ShapeCell(o, m, k) && keep(o, m, k))
          cells.steps[cells.count++] = {static_cast<std::int8_t>(k - 1 - ColumnOffsetOf(o)),
                                        static_cast<std::int8_t>(m - 1)};
  }
  return table;
}

constexpr bool NoCellBelow(Orientation o, int m, int k) {
  for (int below = m + 1; below <= 4; ++below)
    if (ShapeCell(o, below, k)) return false;
  return true;
}
}  // namespace detail

// All four cells of each orientation, shape column after shape column.
constexpr std::array<CellSteps, OrientationCount> PieceCellTable =
    detail::CollectCells([](Orientation, int, int) { return true; });

// The bottom cells: those with no piece cell below them in their shape column.
constexpr std::array<CellSteps, OrientationCount> BottomCellTable =
    detail::CollectCells(detail::NoCellBelow);

constexpr const CellSteps& PieceCells(Orientation o) { return PieceCellTable[o - 1]; }
constexpr const CellSteps& BottomCells(Orientation o) { return BottomCellTable[o - 1]; }

}  // namespace briko
