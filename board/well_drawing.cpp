#include "board/well_drawing.h"

#include "board/movement.h"
#include "platform/pc.h"
#include "platform/services.h"
#include "screen/screen.h"

namespace briko {

std::uint8_t ColourSet = 0;
std::int16_t WellOffsetX = 0;

void DrawWell(const Well& well) {
  for (int column = 0; column <= 11; ++column) {
    for (int row = 1; row <= 21; ++row) {
      DrawColour = CellColour[ColourSet][well(column, row)];
      const int x = 36 + 6 * column + WellOffsetX;
      const int y = 45 + 6 * row;
      FillRect(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
               static_cast<std::int16_t>(x + 4), static_cast<std::int16_t>(y + 4));
    }
  }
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

void FixPiece(int column, int row, Orientation o, Well& well) {
  FixPieceCells(column, row, o, well);
  DrawWell(well);
}

}  // namespace briko
