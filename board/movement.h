#pragma once
// Moving a piece through the Well: marking and erasing it, testing whether it
// rests on something, fixing it as blocks, removing the rows it filled. A
// piece never moves sideways and never turns. All indices stay inside the
// Well while column is 1 to 10 and row 1 to 20.
#include <cstdint>

#include "board/catalogue.h"
#include "board/well.h"

namespace briko {

// The Well column of a piece's leftmost cell and the Well row of its top cell.
struct PiecePosition {
  std::int16_t column = 0;
  std::int16_t row = 0;
};

// True when all four cells are CellEmpty; they are then marked CellPiece.
// Otherwise false, with the Well unchanged.
bool PlacePiece(int column, int row, Orientation o, Well& well);

// Each of the piece's cells that holds CellPiece becomes CellEmpty; any other
// code stays, so erasing where the piece was never marked changes nothing.
void ErasePiece(int column, int row, Orientation o, Well& well);

// True when a bottom cell of the piece sits on a block or wall. CellPiece
// counts as free, and the piece's own cells are not tested.
bool PieceLands(int column, int row, Orientation o, const Well& well);

// Turns the piece into CellBlock cells and clears any mark left at its entry
// position. Showing the fall leaves the Well as it found it but for such
// marks, which this clears too, so a game that is not shown skips the fall.
void FixPieceCells(int column, int row, Orientation o, Well& well);

// Removes the full playfield rows once the piece at (row) is fixed, moving
// the rows above down; gives how many. No row is full before a piece is
// fixed, so only the rows it lies in can be, and only those are examined.
std::int16_t RemoveRowsFilledBy(int row, Orientation o, Well& well);

}  // namespace briko
