#pragma once
// The playing grid, its cell codes and the colours they are drawn in.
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

// The row of CellColour for the screen being shown: 0 browser and grid
// editor, 1 play mode, 2 debug mode.
extern std::uint8_t ColourSet;

// Palette indices by ColourSet and CellCode. Only debug mode shows CellSolid
// differently, in the pattern drawn beside its well.
constexpr std::array<std::array<std::int16_t, CellCodeCount>, 3> CellColour = {{
    {249, 7, 24, 251, 250, 248},
    {249, 7, 24, 251, 250, 248},
    {249, 7, 24, 251, 250, 55},
}};

// The colour of a cell code on the screen being shown. Patterns read from a
// damaged file may hold codes the table lacks: they look like CellAny.
inline std::int16_t CellDrawColour(std::uint8_t code) {
  return CellColour[ColourSet][code < CellCodeCount ? code : std::uint8_t{CellAny}];
}

// Horizontal screen offset of the drawn well: 0 in debug mode, 64 in play mode.
extern std::int16_t WellOffsetX;

// Makes the playfield empty and everything else wall.
void ResetWell(Well& well);

// Draws columns 0 to 11 and rows 1 to 21 (side walls and floor included) as
// 5 by 5 squares 6 pixels apart, straight onto the screen. Leaves the mouse
// pointer alone: the modes keep it hidden while the board changes.
void DrawWell(const Well& well);

}  // namespace briko
