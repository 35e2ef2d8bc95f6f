#pragma once
// Games played as play mode plays them, without drawing or delays: the same
// pieces from the same generator for a seed (or from a piece log), the same
// matcher, the same score and the same ends. Games are independent and keep
// no state outside their own, so many can run at once.
#include <cstdint>
#include <string>
#include <vector>

#include "board/well.h"
#include "patterns/pattern_record.h"
#include "patterns/fast_matcher.h"

namespace briko::workbench {

// Where a game's pieces come from: the generator seeded as play mode is with
// BRIKO_SEED set to `seed`, or, when `log` is set, those piece log bytes,
// replayed as "-r" replays BRIKO.LOG (the generator is still drawn from for
// every piece, then overruled); or, when `logFile` is set, the piece log of
// that name, read as the game goes.
struct GameSource {
  std::uint32_t seed = 0;
  const std::vector<std::uint8_t>* log = nullptr;
  const std::string* logFile = nullptr;
};

enum class GameEnd {
  WellFull,    // a piece did not fit at its entry position
  LogEnded,    // the replayed log ran out, or held an orientation without a shape
  PieceLimit,  // maxPieces pieces were played
};

struct GameResult {
  long pieces = 0;  // pieces that entered the well
  long rows = 0;    // rows removed
  std::int32_t score = 0;
  long straightDrops = 0;  // pieces that no pattern placed
  // Pieces placed by each pattern, by its place in the list (from 0).
  std::vector<long> decisions;
  GameEnd end = GameEnd::WellFull;
  Well well;  // as the game left it
};

// The highest piece limit: no game within it can overflow the score.
constexpr long MaxPieceLimit = 13'000'000;

// Plays one game of at most maxPieces pieces (1 to MaxPieceLimit).
GameResult PlayGame(const PatternSet& patterns, GameSource source, long maxPieces);
// The same game loop with another placement choice: choose(o, well) is
// called with the new piece entered, as ChoosePlacement is, and its
// patternIndex must lie below patternCount (or be -1).
template <typename Choose>
GameResult PlayGameWith(int patternCount, GameSource source, long maxPieces, Choose&& choose);
// The same with the list that starts at head, prepared for this one game.
GameResult PlayGame(const PatternRecord* head, GameSource source, long maxPieces);

}  // namespace briko::workbench

#include "workbench/evaluate_loop.h"
