#include "workbench/baseline_library.h"

#include "board/catalogue.h"
#include "board/piece_cells.h"
#include "board/well.h"

namespace briko::workbench {

namespace {

// Pattern cell of the Well cell (columnStep, rowStep) from the piece position.
struct PatternCell {
  int c, r;
};
PatternCell At(Orientation o, int columnStep, int rowStep) {
  return {columnStep + ColumnOffsetOf(o) + 4, rowStep + 4};
}

// The preset, every bottom cell resting on something solid, and the
// requested neighbours: a solid cell beside the lowest cell on the left or
// right, and a solid row under the support (a flat, filled stack).
PatternRecord Pattern(Orientation o, bool left, bool right, int depth) {
  PatternRecord pattern;
  pattern.orientation = static_cast<std::uint8_t>(o);
  pattern.cells.fill(CellAny);
  int lowestLeft = 0, lowestRight = 0, leftStep = 99, rightStep = -99;
  for (const CellStep cell : PieceCells(o)) {
    const PatternCell p = At(o, cell.columnStep, cell.rowStep);
    pattern.Cell(p.c, p.r) = CellPiece;
    if (cell.columnStep < leftStep || (cell.columnStep == leftStep && cell.rowStep > lowestLeft)) {
      leftStep = cell.columnStep;
      lowestLeft = cell.rowStep;
    }
    if (cell.columnStep > rightStep || (cell.columnStep == rightStep && cell.rowStep > lowestRight)) {
      rightStep = cell.columnStep;
      lowestRight = cell.rowStep;
    }
  }
  for (const CellStep cell : BottomCells(o)) {
    for (int d = 1; d <= 1 + depth; ++d) {
      const PatternCell p = At(o, cell.columnStep, cell.rowStep + d);
      if (p.r <= 10) pattern.Cell(p.c, p.r) = CellSolid;
    }
  }
  if (left) {
    const PatternCell p = At(o, leftStep - 1, lowestLeft);
    pattern.Cell(p.c, p.r) = CellSolid;
  }
  if (right) {
    const PatternCell p = At(o, rightStep + 1, lowestRight);
    pattern.Cell(p.c, p.r) = CellSolid;
  }
  return pattern;
}

}  // namespace

std::vector<PatternRecord> BaselineLibrary() {
  std::vector<PatternRecord> library;
  // The deepest support and both sides first: the snuggest fits win.
  for (int depth = 3; depth >= 0; --depth)
    for (int sides : {3, 1, 2, 0})
      for (Orientation o = 1; o <= OrientationCount; ++o)
        library.push_back(Pattern(o, (sides & 1) != 0, (sides & 2) != 0, depth));
  return library;
}

}  // namespace briko::workbench
