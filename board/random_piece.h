#pragma once
// The random choice of a new piece, from the game's generator or from one
// that the caller owns.
#include "board/catalogue.h"
#include "platform/services/random.h"

namespace briko {

// 1 + RandomBelow(7): each type with equal chance.
PieceType RandomPieceType();
PieceType RandomPieceType(RandomGenerator& random);

// An orientation of the type, each with equal chance. Types 1 to 6 draw one
// random number; the square (type 7) has one orientation and draws none, so
// the random sequence stays untouched.
Orientation RandomOrientation(PieceType type);
Orientation RandomOrientation(PieceType type, RandomGenerator& random);

}  // namespace briko
