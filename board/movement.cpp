#include "board/movement.h"

#include "board/piece_cells.h"
#include "platform/pc.h"
#include "platform/services.h"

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

void AnimateFall(int column, int firstRow, int lastRow, Orientation o, Well& well) {
  if (!pc::ScreenWatched) return;  // fixing the piece clears its entry marks too
  for (int row = firstRow; row <= lastRow; ++row) {
    // Where the piece does not fit (its entry marks are still there on the
    // first frame of a straight drop) nothing is marked, and the frame shows
    // the Well as it is.
    static_cast<void>(PlacePiece(column, row, o, well));
    DrawWell(well);
    ErasePiece(column, row, o, well);
    DelayMs(10);
  }
}

void FixPieceCells(int column, int row, Orientation o, Well& well) {
  for (const CellStep cell : PieceCells(o)) well(column + cell.columnStep, row + cell.rowStep) = CellBlock;
  ErasePiece(SpawnColumn(o), 1, o, well);
}

void FixPiece(int column, int row, Orientation o, Well& well) {
  FixPieceCells(column, row, o, well);
  DrawWell(well);
}

namespace {
bool RowIsFull(int row, const Well& well) {
  for (int column = 1; column <= 10; ++column)
    if (well(column, row) == CellEmpty) return false;
  return true;
}

// Moves playfield rows 1 to row - 1 down by one and empties row 1.
void DropRowsAbove(int row, Well& well) {
  for (int k = row; k >= 2; --k)
    for (int column = 1; column <= 10; ++column) well(column, k) = well(column, k - 1);
  for (int column = 1; column <= 10; ++column) well(column, 1) = CellEmpty;
}
}  // namespace

std::int16_t RemoveFullRows(Well& well) {
  std::int16_t count = 0;
  int row = 20;
  while (true) {
    if (RowIsFull(row, well)) {
      // The row now holds what was above it and is examined again.
      DropRowsAbove(row, well);
      ++count;
    } else if (row == 1) {
      return count;
    } else {
      --row;
    }
  }
}

bool FillsARow(int column, int row, Orientation o, const Well& well) {
  for (const CellStep cell : PieceCells(o))
    if (RowIsFull(row + cell.rowStep, well)) return true;
  return false;
}

}  // namespace briko
