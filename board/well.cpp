/*
 * Fills the Well with its starting codes and paints it from them, using the colour row and
 * horizontal offset held in the two globals defined here.
 */
#include "board/well.h"

#include "screen/screen.h"

namespace briko {

std::uint8_t ColourSet = 0;
std::int16_t WellOffsetX = 0;

namespace {
bool InPlayfield(int column, int row) { return column >= 1 && column <= 10 && row >= 1 && row <= 20; }
}  // namespace

void ResetWell(Well& well) {
  for (int column = Well::FirstColumn; column <= Well::LastColumn; ++column)
    for (int row = Well::FirstRow; row <= Well::LastRow; ++row)
      well(column, row) = InPlayfield(column, row) ? CellEmpty : CellWall;
}

void DrawWell(const Well& well) {
  for (int column = 0; column <= 11; ++column) {
    for (int row = 1; row <= 21; ++row) {
      // The code is a direct index, so the Well must hold only codes below CellCodeCount.
      DrawColour = CellColour[ColourSet][well(column, row)];
      const int x = 36 + 6 * column + WellOffsetX;
      const int y = 45 + 6 * row;
      // Both corners are painted: column 1, row 1 at offset 64 covers x 106 to 110 and y 51 to 55.
      FillRect(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
               static_cast<std::int16_t>(x + 4), static_cast<std::int16_t>(y + 4));
    }
  }
}

}  // namespace briko
