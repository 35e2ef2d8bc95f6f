#include "board/well_drawing.h"

#include "board/movement.h"
#include "board/piece_cells.h"
#include "platform/services/services.h"
#include "screen/screen.h"

namespace briko {

std::uint8_t ColourSet = 0;
std::int16_t WellOffsetX = 0;

namespace {
void DrawCell(int column, int row, const Well& well) {
  DrawColour = CellColour[ColourSet][well(column, row)];
  const int x = 36 + 6 * column + WellOffsetX;
  const int y = 45 + 6 * row;
  FillRect(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
           static_cast<std::int16_t>(x + 4), static_cast<std::int16_t>(y + 4));
}

void DrawPieceCells(int column, int row, Orientation o, const Well& well) {
  for (const CellStep cell : PieceCells(o)) DrawCell(column + cell.columnStep, row + cell.rowStep, well);
}
}  // namespace

void DrawWell(const Well& well) {
  for (int column = 0; column <= 11; ++column)
    for (int row = 1; row <= 21; ++row) DrawCell(column, row, well);
}

void AnimateFall(int column, int firstRow, int lastRow, Orientation o, Well& well) {
  for (int row = firstRow; row <= lastRow; ++row) {
    // Only the squares the piece leaves and enters change from one frame
    // to the next. Where the piece does not fit (its entry marks are still
    // there on the first frame of a straight drop) nothing is marked, and
    // the frame shows the Well as it is.
    static_cast<void>(PlacePiece(column, row, o, well));
    if (row > firstRow) DrawPieceCells(column, row - 1, o, well);
    DrawPieceCells(column, row, o, well);
    ErasePiece(column, row, o, well);
    DelayMs(10);
  }
}

}  // namespace briko
