#pragma once
// The road of one piece through the Well, shared by play mode and debug mode.
#include <cstdint>

#include "board/catalogue.h"
#include "board/well_drawing.h"
#include "patterns/matcher.h"

namespace briko {

// The entry test: marks the piece at its entry position and draws the Well,
// showing the piece at the top when it fits. False: the well is full.
bool EnterPiece(Orientation o, Well& well);

// Lets the piece fall from row 1 to its chosen place, fixes it, removes the
// full rows and redraws the Well when rows went. Gives how many rows went.
std::int16_t LandPiece(const Placement& placement, Well& well);

}  // namespace briko
