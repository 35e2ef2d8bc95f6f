#pragma once
// Where a list loses: the placements that end its shortest games, and the
// placements it leaves to patterns that see nothing beside the piece (the
// catch-alls of a learned list) or to the straight drop. Games are played
// again for this, which gives the same games since they depend on nothing
// but their source.
#include <array>
#include <cstddef>
#include <vector>

#include "workbench/evaluate.h"

namespace briko::workbench {

// True when every cell the pattern states lies in a column of its piece:
// it cannot tell one neighbour from another.
bool SeesOnlyPieceColumns(const PatternRecord& pattern);

// Places in `results` of the `count` games with the fewest pieces (the
// fewest rows first among equals, then the earliest), shortest first.
std::vector<std::size_t> ShortestGames(const std::vector<GameResult>& results, std::size_t count);

struct LastPlacement {
  long piece = 0;       // its number in the game, from 1
  Well before;          // the Well the piece fell into, without it
  Placement placement;  // where it came to rest
  int patternIndex = -1;  // the deciding pattern's place in the list, -1 for a straight drop
};

// The game's last `keep` placements, the earliest first.
std::vector<LastPlacement> LastPlacements(const PatternSet& patterns, GameSource source, long maxPieces,
                                          std::size_t keep);

// The leftmost Well column the piece covers at its placement.
int LeftmostColumn(const Placement& placement);

// Pieces of every orientation and leftmost column decided by a pattern that
// sees only the piece's columns, and by the straight drop.
struct Fallbacks {
  std::array<std::array<long, 11>, OrientationCount + 1> catchAll{}, straightDrop{};
};

// Over every game; `onlyPieceColumns` holds SeesOnlyPieceColumns by list place.
Fallbacks CountFallbacks(const PatternSet& patterns, const std::vector<bool>& onlyPieceColumns,
                         const std::vector<GameSource>& sources, long maxPieces, int jobs);

}  // namespace briko::workbench
