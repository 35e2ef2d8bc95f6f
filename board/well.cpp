/*
 * Overwrites all 600 cells of a Well, margins included, so no earlier contents survive.
 */
#include "board/well.h"

namespace briko {

namespace {
bool InPlayfield(int column, int row) { return column >= 1 && column <= 10 && row >= 1 && row <= 20; }
}  // namespace

// Needed even for a new Well: its zeroed cells read as CellPiece, so PlacePiece would fail
// everywhere.
void ResetWell(Well& well) {
  for (int column = Well::FirstColumn; column <= Well::LastColumn; ++column)
    for (int row = Well::FirstRow; row <= Well::LastRow; ++row)
      well(column, row) = InPlayfield(column, row) ? CellEmpty : CellWall;
}

}  // namespace briko
