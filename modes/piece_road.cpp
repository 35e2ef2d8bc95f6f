/*
 * Animates the fall in the chosen column from PlayOnePiece's entry row.
 */
#include "modes/piece_road.h"

namespace briko {

void ShownRoad::Falling(const Placement& placement, Well& well) {
  AnimateFall(placement.column, 1, placement.row, placement.orientation, well);
}

}  // namespace briko
