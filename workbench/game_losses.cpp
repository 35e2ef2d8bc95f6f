/*
 * Plays games again to show where a pattern list loses, and finds the patterns that are blind to a
 * piece's surroundings. Both replays pass PlayGameWith a callback that lets
 * PatternSet::ChoosePlacement decide, notes the outcome and returns it unchanged, so that watching
 * does not alter the game. SeesOnlyPieceColumns supplies the flags that CountFallbacks takes, and
 * a place given by ShortestGames picks the source to hand to LastPlacements.
 */
#include "workbench/game_losses.h"

#include <algorithm>
#include <deque>
#include <numeric>

#include "board/movement.h"
#include "board/piece_cells.h"
#include "workbench/evaluate_loop.h"
#include "workbench/parallel_tasks.h"

namespace briko::workbench {

bool SeesOnlyPieceColumns(const PatternRecord& pattern) {
  if (pattern.Empty() || pattern.orientation > OrientationCount) return false;
  const Orientation o = pattern.orientation;
  for (int c = 1; c <= 10; ++c) {
    // Shape columns 1 to 4 lie under pattern columns 4 to 7: c = 5 gives k = 2, while c = 3 gives
    // 0 and has no piece cell.
    const int k = c - 3;  // the shape column under pattern column c
    bool pieceColumn = false;
    for (int m = 1; m <= 4 && k >= 1 && k <= 4; ++m) pieceColumn = pieceColumn || ShapeCell(o, m, k);
    if (pieceColumn) continue;
    for (int r = 1; r <= 10; ++r)
      if (pattern.Cell(c, r) != CellAny) return false;
  }
  return true;
}

std::vector<std::size_t> ShortestGames(const std::vector<GameResult>& results, std::size_t count) {
  std::vector<std::size_t> order(results.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (results[a].pieces != results[b].pieces) return results[a].pieces < results[b].pieces;
    return results[a].rows < results[b].rows;
  });
  order.resize(std::min(count, order.size()));
  return order;
}

std::vector<LastPlacement> LastPlacements(const PatternSet& patterns, GameSource source, long maxPieces,
                                          std::size_t keep) {
  std::deque<LastPlacement> last;
  WellView view;
  long piece = 0;
  PlayGameWith(patterns.Size(), source, maxPieces, [&](Orientation o, Well& well) {
    LastPlacement entry;
    entry.piece = ++piece;
    // The copy must come before ChoosePlacement, which gets the Well itself; the new piece is
    // erased from the copy alone.
    entry.before = well;
    ErasePiece(SpawnColumn(o), 1, o, entry.before);
    const IndexedPlacement choice = patterns.ChoosePlacement(o, well, view);
    entry.placement = choice.placement;
    entry.patternIndex = choice.patternIndex;
    // With `keep` 0 the size test would hold at once and pop from an empty deque.
    if (keep > 0) {
      if (last.size() == keep) last.pop_front();
      last.push_back(entry);
    }
    return choice;
  });
  return {last.begin(), last.end()};
}

int LeftmostColumn(const Placement& placement) {
  // The cells go shape column after shape column, the leftmost first.
  return placement.column + PieceCells(placement.orientation).steps[0].columnStep;
}

Fallbacks CountFallbacks(const PatternSet& patterns, const std::vector<bool>& onlyPieceColumns,
                         const std::vector<GameSource>& sources, long maxPieces, int jobs) {
  // One table for each worker lets the games count without locks; whole numbers make the final sum
  // independent of who played what.
  std::vector<Fallbacks> byWorker(static_cast<std::size_t>(Workers(sources.size(), jobs)));
  RunTasks(sources.size(), jobs, [&](std::size_t i, int worker) {
    Fallbacks& counts = byWorker[static_cast<std::size_t>(worker)];
    WellView view;
    PlayGameWith(patterns.Size(), sources[i], maxPieces, [&](Orientation o, Well& well) {
      const IndexedPlacement choice = patterns.ChoosePlacement(o, well, view);
      // Keeps the index within columns 1 to 10 of the tables, whose place 0 stays unused.
      const int column = std::clamp(LeftmostColumn(choice.placement), 1, 10);
      if (choice.patternIndex < 0)
        ++counts.straightDrop[o][static_cast<std::size_t>(column)];
      else if (onlyPieceColumns[static_cast<std::size_t>(choice.patternIndex)])
        ++counts.catchAll[o][static_cast<std::size_t>(column)];
      return choice;
    });
  });
  Fallbacks total;
  for (const Fallbacks& counts : byWorker)
    for (std::size_t o = 0; o < total.catchAll.size(); ++o)
      for (std::size_t c = 0; c < total.catchAll[o].size(); ++c) {
        total.catchAll[o][c] += counts.catchAll[o][c];
        total.straightDrop[o][c] += counts.straightDrop[o][c];
      }
  return total;
}

}  // namespace briko::workbench
