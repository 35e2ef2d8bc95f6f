#pragma once
// What the fast matcher's indexes share: a pattern's place in the list,
// where it can lie, and the Well classes each cell code lets through.
#include <array>
#include <climits>
#include <cstdint>

#include "board/catalogue.h"
#include "patterns/pattern_record.h"
#include "patterns/well_view.h"

namespace briko {

struct ListedPattern {
  const PatternRecord* record;
  int index;  // its place in the list, from 0
};

// Where a pattern can lie: pattern column c over Well column shift + c and
// pattern row r over Well row landingRow + r - 4, with every cell other than
// CellAny inside columns 0 to 11 and rows 0 to 21.
struct PatternReach {
  bool canAgree = true;  // false when a cell code agrees with nothing
  int firstShift = -100, lastShift = 100;
  int firstRow = 1, lastRow = 20;
};
PatternReach ReachOf(const PatternRecord& record);

constexpr std::uint8_t AllClasses = (1 << WellClassCount) - 1;

// The classes a pattern cell code agrees with, as a bit per class. CellPiece
// agrees with everything inside the range, which the range check ensures.
constexpr std::uint8_t AgreeingClassesOf(std::uint8_t code) {
  switch (code) {
    case CellPiece:
    case CellAny: return AllClasses;
    case CellEmpty: return 1 << ClassEmpty;
    case CellBlock: return 1 << ClassBlock;
    case CellWall: return 1 << ClassWall;
    case CellSolid: return 1 << ClassBlock | 1 << ClassWall;
    default: return 0;
  }
}
// Looked up rather than switched on: indexing reads millions of cells.
inline constexpr auto AgreeingClassesTable = [] {
  std::array<std::uint8_t, 256> table{};
  for (int code = 0; code < 256; ++code) table[static_cast<std::size_t>(code)] = AgreeingClassesOf(static_cast<std::uint8_t>(code));
  return table;
}();
constexpr std::uint8_t AgreeingClasses(std::uint8_t code) { return AgreeingClassesTable[code]; }

// ReachOf gathered cell by cell, for an index that reads the cells anyway.
struct StatedCells {
  unsigned columns = 0, rows = 0;  // bit c or r: a cell there other than CellAny
  bool canAgree = true;
  void Add(int c, int r, std::uint8_t code) {
    const unsigned stated = code != CellAny;
    columns |= stated << c;
    rows |= stated << r;
    canAgree &= AgreeingClasses(code) != 0;
  }
};
PatternReach ReachOf(const StatedCells& stated);

// The shift (above) of a piece of orientation o resting in this column.
inline int ShiftOf(int column, Orientation o) { return column - ColumnOffsetOf(o) - 4; }

// The classes of the Well cells under a pattern whose piece rests at
// (column, row), from the one under pattern cell (0, 0).
inline const std::uint8_t* ClassesUnder(const ClassGrid& grid, int column, int row, Orientation o) {
  return &grid.classes[static_cast<std::size_t>(ClassGrid::Index(ShiftOf(column, o), row - 4))];
}

// Past every list place: what Earliest gives where no pattern can agree.
constexpr int NoPattern = INT_MAX;

}  // namespace briko
