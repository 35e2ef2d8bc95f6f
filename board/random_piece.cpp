/*
 * Draws a new piece in two steps, type and then orientation. The overloads without a generator
 * hand the game's own to the others, so both follow the same rules.
 */
#include "board/random_piece.h"

#include <array>
#include <cassert>


namespace briko {

namespace {
// A first number and a count suffice because the catalogue numbers each type's orientations in one
// run; renumbering there must be matched here.
struct TypeOrientations {
  Orientation first;
  int count;
};

// By piece type 1 to 7: its first orientation and how many it has.
constexpr std::array<TypeOrientations, PieceTypeCount> OrientationsOfType = {{
    {1, 2}, {3, 4}, {7, 4}, {11, 2}, {13, 2}, {15, 4}, {19, 1}}};
}  // namespace

PieceType RandomPieceType() { return RandomPieceType(GameRandom()); }

PieceType RandomPieceType(RandomGenerator& random) {
  return static_cast<PieceType>(1 + random.Below(PieceTypeCount));
}

Orientation RandomOrientation(PieceType type) { return RandomOrientation(type, GameRandom()); }

Orientation RandomOrientation(PieceType type, RandomGenerator& random) {
  assert(type >= 1 && type <= PieceTypeCount);
  const TypeOrientations& orientations = OrientationsOfType[type - 1];
  if (orientations.count == 1) return orientations.first;
  // For type 5 this is 13 + 0 or 1.
  return static_cast<Orientation>(orientations.first + random.Below(orientations.count));
}

}  // namespace briko
