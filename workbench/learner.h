#pragma once
// The pattern learner. Rounds of statistics first: games played by an
// evaluator that sees only the window, then by the list made from the
// statistics so far, each round giving the values of the next list. Then
// generations of a cross-entropy search over the seven weights, with the
// rows the list removes in games as the fitness, the statistics collected
// again with the best weights every few generations. Training games use
// seeds of their own (from TrainingSeedBase on), never those of "eval"
// runs. The same settings give the same list whatever the number of jobs.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "patterns/pattern_record.h"
#include "workbench/learned_list.h"

namespace briko::workbench {

constexpr std::uint32_t TrainingSeedBase = 1'000'000'000;
// The most generations a run may have.
constexpr int MostGenerations = 1'000'000;

struct LearnSettings {
  Family family;
  std::uint32_t seed = 1;
  int rounds = 3;
  int generations = 0;  // -1: as many as the time allows
  int statisticsGames = 96;  // games a round of statistics plays
  int candidates = 24;       // weight vectors tried a generation
  int kept = 6;              // the best of them, which the next is drawn around
  int fitnessGames = 64;
  int refreshEvery = 4;      // generations between collections of statistics
  int movePercent = 100;     // how far the search moves toward the kept ones a generation
  long maxPieces = 40'000;   // a training game ends here at the latest
  // The most patterns the list may hold (0: no bound), met by listing fewer
  // row-filling situations; lists played in training keep to it too.
  std::size_t mostPatterns = 0;
  // The statistics judge each placement against the evaluator's choice by
  // the start weights, the hand-tuned evaluation of the whole window: a
  // list learned so imitates that evaluator.
  bool teacher = false;
  std::vector<PatternFileRecord> front;  // the user's patterns, kept first
};

// Where a run stands; written to the state file after every step, so that
// a run stopped between steps goes on as if it had never stopped.
struct LearnState {
  int roundsDone = 0;
  int generationsDone = 0;
  Ordering mean;
  Ordering spread;
  double bestFitness = 0;  // mean rows of the best candidate so far
  std::mt19937_64 random;
  SituationStatistics statistics;

  explicit LearnState(const SituationSpace& space);
};

struct LearnProgress {
  std::string step;  // "round 2 of 3", "generation 5 of 20" or "generation 5"
  double bestFitness = 0;
  double piecesPerSecond = 0;
  double secondsLeft = -1;  // -1 when unknown
};

class Learner {
 public:
  Learner(LearnSettings settings, int jobs);

  const SituationSpace& Space() const { return space_; }
  // The patterns every list holds: the user's, every situation of the
  // family and the catch-alls; mostPatterns cannot be fewer.
  std::size_t FixedPatterns() const { return fixedPatterns_; }
  LearnState& State() { return state_; }
  bool Finished() const;
  // Plays one round or one generation; gives the pieces played.
  long Step();
  // The list the state gives now: the situations and, with the user's in
  // front, the records.
  std::vector<Situation> Situations() const;
  std::vector<PatternFileRecord> Records() const;
  std::string Describe() const;  // "round 2 of 3" or "generation 5 of 20" for the next step
  int StepsLeft() const;         // -1 when the run ends only with its time

  // The state file: the settings it was made with and the state.
  std::string StateText() const;
  // False, with a message, when the text is damaged or was made with other settings.
  bool LoadState(const std::string& text, std::string& error);

 private:
  long CollectStatistics(const Ordering& ordering, bool byEvaluator, std::uint32_t firstSeed);
  // The mean rows a game of each candidate's list over the same games. The
  // lists are made side by side and all their games drawn from one pool,
  // so that every core stays busy to the end of the generation.
  std::vector<double> Fitnesses(const std::vector<Ordering>& candidates, std::uint32_t stream, long& pieces) const;
  // What the search moves: the weights, and the row-filling offset where
  // the family has row-filling situations.
  int Dimensions() const;
  std::string SettingsText() const;
  std::vector<Situation> Rank(const Ordering& ordering) const;

  LearnSettings settings_;
  int jobs_;
  SituationSpace space_;
  std::size_t fixedPatterns_;
  LearnState state_;
};

// Runs the learner until it is finished or `seconds` (when above 0) have
// passed, calling `save` with the state text and then `progress` after
// every step. A `save` that gives false stops the run at once.
void Learn(Learner& learner, double seconds, const std::function<void(const LearnProgress&)>& progress,
           const std::function<bool(const std::string&)>& save);

}  // namespace briko::workbench
