/*
 * Stamps small block patterns onto a canvas from rows of letters, giving each letter a cell colour
 * and moving one Pitch per column and per row. An empty row draws nothing but still takes its
 * height.
 */
#include "assets/screens.h"

namespace briko::assets {

namespace {
constexpr int Pitch = 8;  // 7-pixel cells with the ground between, as in the well

int CellColour(char letter) {
  switch (letter) {
    case 'P': return game::CellPiece;
    case 'B': return game::CellBlock;
    case 'W': return game::CellWall;
    case 'S': return game::CellSolid;
    // Negative means no cell, so '.' and unknown letters leave the picture beneath untouched.
    default: return -1;
  }
}
}  // namespace

void BlockRows(Canvas& canvas, int x, int y, std::initializer_list<const char*> rows) {
  int top = y;
  for (const char* row : rows) {
    for (int i = 0; row[i] != '\0'; ++i)
      if (const int colour = CellColour(row[i]); colour >= 0)
        canvas.Fill({x + i * Pitch, top, x + i * Pitch + Pitch - 2, top + Pitch - 2}, colour);
    top += Pitch;
  }
}

}  // namespace briko::assets
