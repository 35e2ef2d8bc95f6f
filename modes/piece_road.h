#pragma once
// The road of one piece through the Well as play mode and debug mode show
// it: the stages of the game step, drawn.
#include "board/catalogue.h"
#include "board/well_drawing.h"
#include "patterns/matcher.h"

namespace briko {

struct ShownRoad {
  // The entry test's Well, with the piece at the top when it fits.
  void Entered(const Well& well) { DrawWell(well); }
  void Chosen(const Placement&) {}
  // The fall from row 1 to the chosen place.
  void Falling(const Placement& placement, Well& well);
  // The piece fixed, and again once rows went.
  void Fixed(const Well& well) { DrawWell(well); }
  void RowsRemoved(const Well& well) { DrawWell(well); }
};

}  // namespace briko
