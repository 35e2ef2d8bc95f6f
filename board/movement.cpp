#include "board/movement.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "board/piece_cells.h"

namespace briko {

bool PlacePiece(int column, int row, Orientation o, Well& well) {
  for (const CellStep cell : PieceCells(o))
    if (well(column + cell.columnStep, row + cell.rowStep) != CellEmpty) return false;
  for (const CellStep cell : PieceCells(o)) well(column + cell.columnStep, row + cell.rowStep) = CellPiece;
  return true;
}

void ErasePiece(int column, int row, Orientation o, Well& well) {
  for (const CellStep cell : PieceCells(o)) {
    std::uint8_t& code = well(column + cell.columnStep, row + cell.rowStep);
    if (code == CellPiece) code = CellEmpty;
  }
}

bool PieceLands(int column, int row, Orientation o, const Well& well) {
  for (const CellStep cell : BottomCells(o)) {
    const std::uint8_t below = well(column + cell.columnStep, row + cell.rowStep + 1);
    if (below != CellEmpty && below != CellPiece) return true;
  }
  return false;
}

void FixPieceCells(int column, int row, Orientation o, Well& well) {
  for (const CellStep cell : PieceCells(o)) well(column + cell.columnStep, row + cell.rowStep) = CellBlock;
  ErasePiece(SpawnColumn(o), 1, o, well);
}

namespace {
// Counted rather than left at the first empty cell: a game asks this of
// every row a piece lies in, and a branch per cell would be mispredicted.
bool RowIsFull(int row, const Well& well) {
  int empty = 0;
  for (int column = 1; column <= 10; ++column) empty += well(column, row) == CellEmpty;
  return empty == 0;
}

// Removes the rows marked full; each column keeps its other rows in order,
// with empty rows above them. Rows below the lowest full one stay.
std::int16_t RemoveRows(const std::array<bool, 21>& full, Well& well) {
  int lowest = 20;
  while (lowest >= 1 && !full[static_cast<std::size_t>(lowest)]) --lowest;
  if (lowest == 0) return 0;
  // The rows that stay, from the bottom up, as runs that move down
  // together by the number of full rows below them; worked out once, then
  // each column moves run by run (a column's rows lie side by side).
  struct Run {
    int top, bottom, by;
  };
  std::array<Run, 20> runs;
  std::size_t runCount = 0;
  int by = 0;  // full rows below, in the end all of them
  for (int row = lowest; row >= 1; --row) {
    if (full[static_cast<std::size_t>(row)]) {
      ++by;
    } else if (runCount > 0 && runs[runCount - 1].by == by) {
      runs[runCount - 1].top = row;
    } else {
      runs[runCount++] = {row, row, by};
    }
  }
  for (int column = 1; column <= 10; ++column) {
    std::uint8_t* cells = &well(column, 0);
    for (std::size_t i = 0; i < runCount; ++i)
      std::memmove(cells + runs[i].top + runs[i].by, cells + runs[i].top,
                   static_cast<std::size_t>(runs[i].bottom - runs[i].top + 1));
    std::memset(cells + 1, CellEmpty, static_cast<std::size_t>(by));
  }
  return static_cast<std::int16_t>(by);  // every full row
}

}  // namespace

namespace {
// The rows a piece of each orientation lies in, as steps from its row:
// its cells touch, so they are every row from the first to the last.
struct RowSpan {
  int first = 3, last = 0;
};
constexpr std::array<RowSpan, OrientationCount> RowSpans = [] {
  std::array<RowSpan, OrientationCount> spans{};
  for (Orientation o = 1; o <= OrientationCount; ++o)
    for (int i = 0; i < PieceCells(o).count; ++i) {
      const int step = PieceCells(o).steps[static_cast<std::size_t>(i)].rowStep;
      spans[o - 1].first = std::min(spans[o - 1].first, step);
      spans[o - 1].last = std::max(spans[o - 1].last, step);
    }
  return spans;
}();
}  // namespace

std::int16_t RemoveRowsFilledBy(int row, Orientation o, Well& well) {
  std::array<bool, 21> full{};
  const RowSpan& span = RowSpans[static_cast<std::size_t>(o - 1)];
  for (int r = row + span.first; r <= row + span.last; ++r) full[static_cast<std::size_t>(r)] = RowIsFull(r, well);
  return RemoveRows(full, well);
}

}  // namespace briko
