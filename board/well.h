#pragma once
// The playing grid and its cell codes.
#include <array>
#include <cassert>
#include <cstdint>

namespace briko {

// The Well holds only CellPiece, CellEmpty, CellBlock and CellWall;
// patterns use all six codes.
enum CellCode : std::uint8_t {
  CellPiece = 0,
  CellAny = 1,
  CellEmpty = 2,
  CellBlock = 3,
  CellWall = 4,
  CellSolid = 5,
};
constexpr int CellCodeCount = 6;

// Columns -5 to 14 and rows -5 to 24, stored column after column. The
// playfield is columns 1 to 10, rows 1 to 20 (row 1 at the top); the wide
// wall margins keep every 4 by 4 box the system tries, and the row under
// it, inside the array.
struct Well {
  static constexpr int FirstColumn = -5;
  static constexpr int LastColumn = 14;
  static constexpr int FirstRow = -5;
  static constexpr int LastRow = 24;
  static constexpr int ColumnCount = LastColumn - FirstColumn + 1;
  static constexpr int RowCount = LastRow - FirstRow + 1;

  std::array<std::uint8_t, ColumnCount * RowCount> cells{};

  std::uint8_t& operator()(int column, int row) { return cells[Index(column, row)]; }
  std::uint8_t operator()(int column, int row) const { return cells[Index(column, row)]; }

  static constexpr int Index(int column, int row) {
    assert(column >= FirstColumn && column <= LastColumn && row >= FirstRow && row <= LastRow);
    return (column - FirstColumn) * RowCount + (row - FirstRow);
  }
};

// Makes the playfield empty and everything else wall.
void ResetWell(Well& well);

}  // namespace briko
