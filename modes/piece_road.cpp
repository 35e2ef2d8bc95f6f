/*
 * Takes one piece through the caller's well in two calls: EnterPiece tests and shows it, then
 * LandPiece settles it where the placement says.
 */
#include "modes/piece_road.h"

#include "board/movement.h"

namespace briko {

bool EnterPiece(Orientation o, Well& well) {
  const bool fits = PlacePiece(SpawnColumn(o), 1, o, well);
  // Drawn whether or not the piece fits.
  DrawWell(well);
  return fits;
}

std::int16_t LandPiece(const Placement& placement, Well& well) {
  AnimateFall(placement.column, 1, placement.row, placement.orientation, well);
  FixPiece(placement.column, placement.row, placement.orientation, well);
  const std::int16_t rows = RemoveFullRows(well);
  if (rows > 0) DrawWell(well);
  return rows;
}

}  // namespace briko
