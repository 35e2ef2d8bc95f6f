#pragma once
// The Well on the screen: the colours of its cell codes, the Well drawn,
// a piece shown falling. Drawing reads the rules' Well and never
// decides anything the rules decide.
#include <array>
#include <cstdint>

#include "board/catalogue.h"
#include "board/well.h"

namespace briko {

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

// Draws columns 0 to 11 and rows 1 to 21 (side walls and floor included) as
// 5 by 5 squares 6 pixels apart, straight onto the screen. Leaves the mouse
// pointer alone: the modes keep it hidden while the board changes.
void DrawWell(const Well& well);

// Shows the piece at each row from firstRow to lastRow, one frame and 10 ms
// a row, and leaves it unmarked afterwards. The screen shows the Well when
// the fall begins (the piece's entry draws it); each frame redraws only the
// squares the piece moves through.
void AnimateFall(int column, int firstRow, int lastRow, Orientation o, Well& well);

}  // namespace briko
