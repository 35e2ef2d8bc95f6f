#pragma once
// The placement choice: the first pattern of the piece's type that fits the
// Well decides column, row and orientation; otherwise the piece drops
// straight from its entry position. The list order is the only ranking.
#include <cstdint>
#include <optional>

#include "board/catalogue.h"
#include "board/well.h"
#include "patterns/pattern_record.h"

namespace briko {

struct PatternMatch {
  bool found = false;
  std::int16_t column = 0;  // meaningful only when found
  std::int16_t row = 0;
};

struct Placement {
  std::int16_t column = 0;
  std::int16_t row = 0;
  Orientation orientation = 0;
  const PatternRecord* pattern = nullptr;  // none for a straight drop
};

// A pattern's orientation names a known shape. Records loaded from a file
// may carry others; the matcher passes over them.
constexpr bool KnownOrientation(std::uint8_t orientation) {
  return orientation >= 1 && orientation <= OrientationCount;
}

// The playfield and the ring of wall around it. Pattern cells over any other
// Well position are outside: the Well is not read there, and only CellAny
// agrees.
constexpr bool InExaminedRange(int column, int row) {
  return column >= 0 && column <= 11 && row >= 0 && row <= 21;
}

// A pattern cell against the Well cell under it, inside the examined range.
// Codes above CellSolid agree with nothing.
constexpr bool Agrees(std::uint8_t patternCode, std::uint8_t wellCode) {
  switch (patternCode) {
    case CellPiece:
    case CellAny:
      return true;
    case CellEmpty:
    case CellBlock:
    case CellWall:
      return wellCode == patternCode;
    case CellSolid:
      return wellCode == CellBlock || wellCode == CellWall;
    default:
      return false;
  }
}

// False for none (or an unknown orientation); else PieceLands with the
// pattern's orientation.
bool PieceLandsForPattern(int column, int row, const PatternRecord* pattern, const Well& well);

// True when a cell of the piece lies on anything but CellEmpty or CellPiece:
// the new piece waiting at its entry position is no obstacle.
bool PieceBlocked(int column, int row, Orientation o, const Well& well);

// The piece in the pattern's orientation rests at (column, row) and all 100
// pattern cells agree with the Well cells under them.
bool PatternFitsAt(int column, int row, const PatternRecord& pattern, const Well& well);

// The straight drop down one column: the row where the pattern fits, if any.
std::optional<std::int16_t> ScanColumn(int column, const PatternRecord& pattern, const Well& well);

// The entry column first, then columns 1 to 10 from left to right.
PatternMatch MatchPattern(const PatternRecord& pattern, const Well& well);

// The new piece of orientation o has just been placed at its entry position
// and its cells hold CellPiece. After a match they are erased again; after a
// straight drop they are left for the fall to clear.
Placement ChoosePlacement(Orientation o, Well& well);

// The same choice from the list that starts at head instead of the
// PatternList, for programs that play games with lists of their own.
Placement ChoosePlacement(const PatternRecord* head, Orientation o, Well& well);

}  // namespace briko
