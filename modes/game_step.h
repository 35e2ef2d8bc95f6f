#pragma once
// One piece played by the game's rules, without drawing: it comes from the
// generator or a log, enters at the top of the Well, its place is chosen,
// it is fixed there, the rows it filled go and the score counts it. Play
// mode and debug mode show each stage as it happens; the workbench plays
// the same step unseen.
#include <cstdint>

#include "board/catalogue.h"
#include "board/movement.h"
#include "board/random_piece.h"
#include "board/well.h"
#include "patterns/fast_matcher.h"
#include "platform/services/checked.h"

namespace briko {

// 10 * n * n for n removed rows, worked out in 16 bits.
std::int16_t RowsBonus(std::int16_t rows);

struct PieceOutcome {
  bool entered = false;  // false: the piece did not fit, the well is full
  IndexedPlacement choice;
  std::int16_t rows = 0;  // rows removed
};

// The next piece: drawn from the generator for every piece, each draw seen
// by drawn(type, o), then, where a log is replayed, taken from the log
// instead: replay(o) sets it, or gives false when the log has ended, and
// then so does this.
template <typename Drawn, typename Replay>
bool NextPiece(RandomGenerator& random, Orientation& o, Drawn&& drawn, Replay&& replay) {
  const PieceType type = RandomPieceType(random);
  o = RandomOrientation(type, random);
  drawn(type, o);
  return replay(o);
}

// What a game nobody watches shows of its pieces: nothing.
struct Unshown {
  void Entered(const Well&) {}
  void Chosen(const Placement&) {}
  void Falling(const Placement&, Well&) {}
  void Fixed(const Well&) {}
  void RowsRemoved(const Well&) {}
};

// Plays the piece of orientation o. choose(o, well) gives its place, with
// the piece marked at its entry position; show is told of each stage
// (Unshown, or what a mode draws). A score, where the game keeps one, gains
// one point when the piece enters and RowsBonus of the rows it removes.
template <typename Choose, typename Show>
PieceOutcome PlayOnePiece(Orientation o, Well& well, std::int32_t* score, Choose&& choose, Show&& show) {
  PieceOutcome outcome;
  outcome.entered = PlacePiece(SpawnColumn(o), 1, o, well);
  show.Entered(well);
  if (!outcome.entered) return outcome;
  if (score != nullptr) *score = CheckedAdd<std::int32_t>(*score, 1);
  outcome.choice = choose(o, well);
  const Placement& placement = outcome.choice.placement;
  show.Chosen(placement);
  show.Falling(placement, well);
  FixPieceCells(placement.column, placement.row, placement.orientation, well);
  show.Fixed(well);
  outcome.rows = RemoveRowsFilledBy(placement.row, placement.orientation, well);
  if (outcome.rows > 0) show.RowsRemoved(well);
  if (score != nullptr) *score = CheckedAdd<std::int32_t>(*score, RowsBonus(outcome.rows));
  return outcome;
}

}  // namespace briko
