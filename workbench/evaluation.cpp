/*
 * Plays a batch of games in parallel and condenses the results into one summary. PlayGames keeps
 * the results in the order of their sources, whichever game finishes first, and Summarise then
 * works through them on a single thread.
 */
#include "workbench/evaluation.h"

#include <algorithm>

#include "workbench/paired_comparison.h"
#include "workbench/parallel_tasks.h"

namespace briko::workbench {

std::vector<GameResult> PlayGames(const PatternSet& patterns, const std::vector<GameSource>& sources,
                                  long maxPieces, int jobs, std::atomic<long>* done) {
  // Sized before the tasks start, so each task writes its own element without a lock and the
  // vector never reallocates under them.
  std::vector<GameResult> results(sources.size());
  RunTasks(sources.size(), jobs, [&](std::size_t i, int) {
    results[i] = PlayGame(patterns, sources[i], maxPieces);
    // The counter is shared by the tasks, hence atomic, and goes up only after the game's result
    // is stored. It may be null when nobody follows the progress.
    if (done != nullptr) ++*done;
  });
  return results;
}

Summary Summarise(const std::vector<GameResult>& results) {
  Summary summary;
  summary.games = static_cast<long>(results.size());
  // The code below takes the first result and divides by the number of games, so no games means
  // the defaults are returned.
  if (results.empty()) return summary;
  std::vector<long> rows;
  std::vector<long> decisions;
  long drops = 0;
  double scores = 0;
  summary.scoreMin = results.front().score;
  summary.scoreMax = results.front().score;
  for (const GameResult& game : results) {
    summary.pieces += game.pieces;
    rows.push_back(game.rows);
    scores += game.score;
    summary.scoreMin = std::min(summary.scoreMin, game.score);
    summary.scoreMax = std::max(summary.scoreMax, game.score);
    drops += game.straightDrops;
    // Grows to the longest list met and never shrinks, so games with lists of different lengths
    // can be added up.
    decisions.resize(std::max(decisions.size(), game.decisions.size()), 0);
    for (std::size_t i = 0; i < game.decisions.size(); ++i) decisions[i] += game.decisions[i];
    switch (game.end) {
      case GameEnd::WellFull: ++summary.wellFull; break;
      case GameEnd::LogEnded: ++summary.logEnded; break;
      case GameEnd::PieceLimit: ++summary.pieceLimit; break;
    }
  }
  // The median, minimum and maximum below all rely on this order.
  std::sort(rows.begin(), rows.end());
  for (long r : rows) summary.rows += r;
  const std::size_t n = rows.size();
  summary.rowsMean = static_cast<double>(summary.rows) / static_cast<double>(n);
  // Rows 4, 7, 9 give 7; rows 4, 7, 8, 20 give (7 + 8) / 2.0 = 7.5, where an integer division
  // would lose the half.
  summary.rowsMedian = n % 2 == 1 ? static_cast<double>(rows[n / 2]) : (rows[n / 2 - 1] + rows[n / 2]) / 2.0;
  summary.rowsInterval = MeanWithInterval({rows.begin(), rows.end()}).interval;
  summary.rowsMin = rows.front();
  summary.rowsMax = rows.back();
  summary.scoreMean = scores / static_cast<double>(n);
  // No pieces at all happens when every log ends at once. Otherwise the shares add up to 1: 30
  // drops in 200 pieces give 0.15 and 0.85.
  if (summary.pieces > 0) {
    summary.dropShare = static_cast<double>(drops) / static_cast<double>(summary.pieces);
    summary.patternShare = static_cast<double>(summary.pieces - drops) / static_cast<double>(summary.pieces);
  }
  for (std::size_t i = 0; i < decisions.size(); ++i)
    if (decisions[i] > 0) summary.patterns.push_back({static_cast<int>(i), decisions[i]});
  // Being stable, the sort leaves patterns with equal counts in list order, so the same results
  // give the same table.
  std::stable_sort(summary.patterns.begin(), summary.patterns.end(),
                   [](const PatternUse& a, const PatternUse& b) { return a.pieces > b.pieces; });
  return summary;
}

}  // namespace briko::workbench
