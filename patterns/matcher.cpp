#include "patterns/matcher.h"

#include "board/movement.h"
#include "board/piece_cells.h"
#include "patterns/pattern_list.h"

namespace briko {

bool PieceLandsForPattern(int column, int row, const PatternRecord* pattern, const Well& well) {
  if (pattern == nullptr || !KnownOrientation(pattern->orientation)) return false;
  return PieceLands(column, row, pattern->orientation, well);
}

bool PieceBlocked(int column, int row, Orientation o, const Well& well) {
  for (const CellStep cell : PieceCells(o)) {
    const std::uint8_t code = well(column + cell.columnStep, row + cell.rowStep);
    if (code != CellEmpty && code != CellPiece) return true;
  }
  return false;
}

bool PatternFitsAt(int column, int row, const PatternRecord& pattern, const Well& well) {
  if (!PieceLandsForPattern(column, row, &pattern, well)) return false;
  // Pattern columns and rows 4 to 7 lie over the piece's shape box.
  const int firstColumn = column - ColumnOffsetOf(pattern.orientation) - 3;
  const int firstRow = row - 3;
  for (int c = 1; c <= 10; ++c) {
    const int wellColumn = firstColumn + c - 1;
    for (int r = 1; r <= 10; ++r) {
      const int wellRow = firstRow + r - 1;
      const std::uint8_t code = pattern.Cell(c, r);
      const bool agrees = InExaminedRange(wellColumn, wellRow) ? Agrees(code, well(wellColumn, wellRow))
                                                               : code == CellAny;
      if (!agrees) return false;
    }
  }
  return true;
}

std::optional<std::int16_t> ScanColumn(int column, const PatternRecord& pattern, const Well& well) {
  // Only the row where the piece comes to rest can succeed: the piece must
  // rest there and is blocked one row lower.
  for (int row = 1; row <= 20; ++row) {
    if (PieceBlocked(column, row, pattern.orientation, well)) return std::nullopt;
    if (PatternFitsAt(column, row, pattern, well)) return static_cast<std::int16_t>(row);
  }
  return std::nullopt;
}

PatternMatch MatchPattern(const PatternRecord& pattern, const Well& well) {
  if (!KnownOrientation(pattern.orientation)) return {};
  const int spawn = SpawnColumn(pattern.orientation);
  if (const auto row = ScanColumn(spawn, pattern, well)) return {true, static_cast<std::int16_t>(spawn), *row};
  for (int column = 1; column <= 10; ++column) {
    if (column == spawn) continue;
    if (const auto row = ScanColumn(column, pattern, well))
      return {true, static_cast<std::int16_t>(column), *row};
  }
  return {};
}

Placement ChoosePlacement(Orientation o, Well& well) { return ChoosePlacement(PatternListHead, o, well); }

Placement ChoosePlacement(const PatternRecord* head, Orientation o, Well& well) {
  for (const PatternRecord* pattern = head; pattern != nullptr; pattern = pattern->next) {
    // Patterns of another piece type are passed over untested; a pattern of
    // the same type may turn the piece into its own orientation.
    if (!KnownOrientation(pattern->orientation) || TypeOf(pattern->orientation) != TypeOf(o)) continue;
    const PatternMatch match = MatchPattern(*pattern, well);
    if (match.found) {
      ErasePiece(SpawnColumn(o), 1, o, well);
      return {match.column, match.row, pattern->orientation, pattern};
    }
  }
  // The straight drop; the wall rows below row 20 end it for every piece.
  const std::int16_t column = SpawnColumn(o);
  std::int16_t row = 1;
  while (!PieceLands(column, row, o, well)) ++row;
  return {column, row, o, nullptr};
}

}  // namespace briko
