#pragma once
// Many games at once, and what they add up to.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "workbench/evaluate.h"

namespace briko::workbench {

// Plays every game on `jobs` threads (at least 1); the results keep the
// order of the sources. `done` counts finished games while they run.
std::vector<GameResult> PlayGames(const PatternSet& patterns, const std::vector<GameSource>& sources,
                                  long maxPieces, int jobs, std::atomic<long>* done = nullptr);

struct PatternUse {
  int index = 0;  // place in the list, from 0
  long pieces = 0;
};

struct Summary {
  long games = 0;
  long pieces = 0;
  long rows = 0;
  double rowsMean = 0, rowsMedian = 0;
  // Half the width of the 95 % interval of the mean (normal approximation).
  double rowsInterval = 0;
  long rowsMin = 0, rowsMax = 0;
  double scoreMean = 0;
  std::int32_t scoreMin = 0, scoreMax = 0;
  double patternShare = 0;  // of all pieces, placed by a pattern
  double dropShare = 0;     // of all pieces, dropped straight
  long wellFull = 0, logEnded = 0, pieceLimit = 0;  // how the games ended
  std::vector<PatternUse> patterns;  // every pattern that decided, most pieces first
};

Summary Summarise(const std::vector<GameResult>& results);

}  // namespace briko::workbench
