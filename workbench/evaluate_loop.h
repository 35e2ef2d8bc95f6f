#pragma once
// The game loop behind PlayGame, for any placement choice.
#include <optional>

#include "board/movement.h"
#include "board/random_piece.h"
#include "modes/piece_log.h"
#include "modes/play_mode.h"
#include "platform/checked.h"
#include "platform/random.h"
#include "workbench/evaluate.h"

namespace briko::workbench {

namespace detail {
struct LogBytes {
  const std::vector<std::uint8_t>& bytes;
  std::size_t next = 0;

  bool AtEnd() const { return next >= bytes.size(); }
  std::uint8_t Read() { return bytes[next++]; }
};
}  // namespace detail

template <typename Choose>
GameResult PlayGameWith(int patternCount, GameSource source, long maxPieces, Choose&& choose) {
  GameResult result;
  result.decisions.assign(static_cast<std::size_t>(patternCount), 0);
  RandomGenerator random;
  random.Seed(source.seed);
  std::optional<detail::LogBytes> log;
  if (source.log != nullptr) log.emplace(detail::LogBytes{*source.log});
  Well& well = result.well;
  ResetWell(well);

  while (true) {
    if (result.pieces >= maxPieces) {
      result.end = GameEnd::PieceLimit;
      break;
    }
    // Drawn for every piece, also when a log then decides it.
    Orientation o = RandomOrientation(RandomPieceType(random), random);
    if (log && !ReplayPieceFrom(*log, o)) {
      result.end = GameEnd::LogEnded;
      break;
    }
    if (!PlacePiece(SpawnColumn(o), 1, o, well)) {
      result.end = GameEnd::WellFull;
      break;
    }
    ++result.pieces;
    result.score = CheckedAdd<std::int32_t>(result.score, 1);
    const IndexedPlacement choice = choose(o, well);
    if (choice.patternIndex < 0)
      ++result.straightDrops;
    else
      ++result.decisions[static_cast<std::size_t>(choice.patternIndex)];
    const Placement& placement = choice.placement;
    // The fall only shows frames; fixing the piece leaves the same Well.
    FixPieceCells(placement.column, placement.row, placement.orientation, well);
    // No row was full before the piece, so only one it lies in can be.
    const std::int16_t rows = RemoveRowsFilledBy(placement.row, placement.orientation, well);
    result.rows += rows;
    result.score = CheckedAdd<std::int32_t>(result.score, RowsBonus(rows));
  }
  return result;
}

}  // namespace briko::workbench
