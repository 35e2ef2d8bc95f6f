/*
 * Searches for the weights whose pattern list scores the most rows in training games. Each Step is
 * a statistics round or, once the rounds are done, a generation of a cross-entropy search:
 * orderings are drawn around a mean, their lists play games, and mean and spread move toward the
 * best. Rank turns the gathered statistics and an ordering into the list that plays. Seeds follow
 * from the settings and step number, and random draws happen on one thread, so the thread count
 * does not change a step's result. Learn repeats Step and hands out StateText after each;
 * LoadState resumes from it.
 */
#include "workbench/learner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>

#include "platform/services/escaped_text.h"
#include "workbench/evaluation.h"
#include "workbench/parallel_tasks.h"
#include "workbench/pattern_bytes.h"
#include "workbench/pattern_front.h"

namespace briko::workbench {

namespace {

// Streams of training seeds, one for each use, so that no two uses share games.
constexpr std::uint64_t RoundStream = 0, RefreshStream = 1'000, FitnessStream = 1'000'000;

// Each operation can be undone, so different inputs give different outputs; the arithmetic is
// meant to wrap at 64 bits.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// Game i of a stream: a seed from TrainingSeedBase on, far from those "eval" is given.
std::uint32_t TrainingSeed(std::uint32_t seed, std::uint64_t stream, int i) {
  // The stream fills the upper 32 bits and the game number the lower, so no two pairs of them
  // share an input to Mix.
  const std::uint64_t h = Mix(Mix(seed) ^ Mix(stream * 0x100000000ULL + static_cast<std::uint64_t>(i)));
  return TrainingSeedBase + static_cast<std::uint32_t>(h % (0xFFFFFFFFULL - TrainingSeedBase));
}

std::vector<GameSource> TrainingGames(std::uint32_t seed, std::uint64_t stream, int count) {
  std::vector<GameSource> games;
  for (int i = 0; i < count; ++i) games.push_back({TrainingSeed(seed, stream, i), nullptr});
  return games;
}

// A standard normal number; drawn the same way on every machine.
double Normal(std::mt19937_64& random) {
  // The top 53 bits plus a half, scaled by 2^-53: the result is never 0, so the logarithm below
  // stays finite.
  const auto uniform = [&] { return (static_cast<double>(random() >> 11) + 0.5) * 0x1.0p-53; };
  const double u = uniform(), v = uniform();
  // Box-Muller with the cosine half alone. Nothing is held back for the next call, so the
  // generator's state is all that a saved run needs to go on with the same numbers.
  return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
}

double Norm(const Weights& w) {
  double sum = 0;
  for (double x : w) sum += x * x;
  return std::sqrt(sum);
}

// The k-th coordinate of the search: a weight, then the row-filling offset.
double& Coordinate(Ordering& ordering, int k) { return k < FeatureCount ? ordering.weights[k] : ordering.rowFilling; }

// The order a list makes depends only on the direction of the weights and
// offset together.
void Normalise(Ordering& mean, Ordering& spread) {
  // The offset and the spreads take the same factor as the weights, which leaves the ranking as it
  // was: a mean of twice the start norm halves them all.
  const double scale = Norm(StartWeights) / Norm(mean.weights);
  for (int k = 0; k <= FeatureCount; ++k) {
    Coordinate(mean, k) *= scale;
    Coordinate(spread, k) *= scale;
  }
}

// The first spread of the row-filling offset, in the value's units with
// weights of the norm of StartWeights.
constexpr double RowFillingStartSpread = 2;

// How far a weight of a state may be, in norms of the start weights.
constexpr double MostWeight = 1000;

// The best candidate by the evaluator's own value; ties go to the earliest
// in the matcher's search order. Like a pattern's match, it takes the new
// piece away from its entry position.
IndexedPlacement EvaluatorChoice(const Weights& weights, Orientation entered, Well& well) {
  IndexedPlacement best;
  double bestValue = 0;
  bool found = false;
  ForEachCandidate(entered, well, [&](Orientation o, int column, int row) {
    const double value = Value(weights, WindowFeatures(o, column, row, well));
    if (found && value <= bestValue) return;
    found = true;
    bestValue = value;
    best.placement = {static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), o, nullptr};
  });
  ErasePiece(SpawnColumn(entered), 1, entered, well);
  return best;
}

// Hexadecimal notation holds a double exactly, 0.5 as 0x1p-1 for instance, so a loaded state
// continues from the same values to the last bit.
std::string Hex(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", x);
  return text;
}

std::uint64_t RecordsChecksum(const std::vector<PatternFileRecord>& records) {
  std::uint64_t h = 1469598103934665603ULL;
  for (const PatternFileRecord& r : records)
    for (std::uint8_t b : r) h = (h ^ b) * 1099511628211ULL;
  return h;
}

void WriteTally(std::ostringstream& out, const Tally& t) {
  out << ' ' << t.count;
  for (std::int64_t s : t.sums) out << ' ' << s;
}

bool ReadTally(std::istringstream& in, Tally& t) {
  in >> t.count;
  for (std::int64_t& s : t.sums) in >> s;
  // A count of 0 is refused, since unseen situations, gap shapes and orientations are left out
  // when writing.
  return static_cast<bool>(in) && t.count > 0;
}

}  // namespace

LearnState::LearnState(const SituationSpace& space) : statistics(space) {
  // A weight of -4 starts with a spread of 2. One of 0 starts with none and gets its first spread
  // from the noise that Step adds.
  for (int k = 0; k < FeatureCount; ++k) spread.weights[k] = std::abs(StartWeights[k]) * 0.5;
  spread.rowFilling = RowFillingStartSpread;
}

namespace {
// The patterns of the user's that the list holds: the empty records go.
std::size_t FrontPatterns(const std::vector<PatternFileRecord>& front) {
  return static_cast<std::size_t>(
      std::count_if(front.begin(), front.end(), [](const PatternFileRecord& r) { return r[0] != 0; }));
}
}  // namespace

int Learner::Dimensions() const { return FeatureCount + (settings_.family.filledRows ? 1 : 0); }

// `settings` is moved from, so the later members read `settings_`. Members are initialised in the
// order of their declaration: `settings_` must come before `space_`, and both before
// `fixedPatterns_` and `state_`.
Learner::Learner(LearnSettings settings, int jobs)
    : settings_(std::move(settings)),
      jobs_(std::max(1, jobs)),
      space_(settings_.family),
      fixedPatterns_(FrontPatterns(settings_.front) + space_.All().size() + CatchAlls().size()),
      state_(space_) {
  state_.random.seed(settings_.seed);
}

// A negative number of generations never finishes: such a run ends through Learn's time limit or a
// refused save.
bool Learner::Finished() const {
  return state_.roundsDone >= settings_.rounds && settings_.generations >= 0 &&
         state_.generationsDone >= settings_.generations;
}

int Learner::StepsLeft() const {
  if (settings_.generations < 0) return -1;
  return std::max(0, settings_.rounds - state_.roundsDone) +
         std::max(0, settings_.generations - state_.generationsDone);
}

// Names the step that Step would take next, counted from 1, so it has to be asked for before
// stepping.
std::string Learner::Describe() const {
  if (state_.roundsDone < settings_.rounds)
    return "round " + std::to_string(state_.roundsDone + 1) + " of " + std::to_string(settings_.rounds);
  std::string text = "generation " + std::to_string(state_.generationsDone + 1);
  if (settings_.generations >= 0) text += " of " + std::to_string(settings_.generations);
  return text;
}

std::vector<Situation> Learner::Rank(const Ordering& ordering) const {
  // The bound covers the whole list, but row-filling situations alone can be cut. With 1000
  // allowed and 900 fixed, 100 remain; with 500 allowed, the minimum keeps the unsigned difference
  // at 0 instead of wrapping.
  const std::size_t most = settings_.mostPatterns == 0 ? SIZE_MAX
                                                       : settings_.mostPatterns - std::min(settings_.mostPatterns, fixedPatterns_);
  return RankSituations(space_, state_.statistics, ordering, most, settings_.teacher ? TeacherShrinkage : Shrinkage);
}

std::vector<Situation> Learner::Situations() const { return Rank(state_.mean); }

std::vector<PatternFileRecord> Learner::Records() const {
  return PutInFront(settings_.front, ListRecords(space_, Situations()));
}

long Learner::CollectStatistics(const Ordering& ordering, bool byEvaluator, std::uint32_t stream) {
  const std::vector<GameSource> games = TrainingGames(settings_.seed, stream, settings_.statisticsGames);
  const LoadedPatterns loaded(PutInFront(settings_.front, ListRecords(space_, Rank(ordering))));
  const PatternSet list(loaded.Head());
  std::vector<SituationStatistics> parts(static_cast<std::size_t>(Workers(games.size(), jobs_)), SituationStatistics(space_));
  std::atomic<long> pieces{0}, rows{0};
  RunTasks(games.size(), jobs_, [&](std::size_t i, int worker) {
    SituationStatistics& part = parts[static_cast<std::size_t>(worker)];
    const GameResult game = PlayGameWith(list.Size(), games[i], settings_.maxPieces, [&](Orientation o, Well& well) {
      // Recording comes first, because either choice takes the new piece out of the Well.
      RecordCandidates(space_, o, well, part, settings_.teacher ? &StartWeights : nullptr);
      return byEvaluator ? EvaluatorChoice(ordering.weights, o, well) : list.ChoosePlacement(o, well);
    });
    pieces += game.pieces;
    rows += game.rows;
  });
  // Whole numbers: any order of adding gives the same.
  for (const SituationStatistics& part : parts) state_.statistics.Add(part);
  // Games played by the list measure it as a generation's games would.
  if (!byEvaluator)
    state_.bestFitness = std::max(state_.bestFitness, static_cast<double>(rows) / static_cast<double>(games.size()));
  return pieces;
}

// Every candidate plays the same games, so their fitnesses differ through the lists and not
// through luck with the pieces. `pieces` is added to, not set, which lets Step include a refresh.
std::vector<double> Learner::Fitnesses(const std::vector<Ordering>& candidates, std::uint32_t stream,
                                       long& pieces) const {
  const std::vector<GameSource> games = TrainingGames(settings_.seed, stream, settings_.fitnessGames);
  struct List {
    std::unique_ptr<LoadedPatterns> loaded;
    std::unique_ptr<PatternSet> set;
  };
  std::vector<List> lists(candidates.size());
  // One flat table, candidate after candidate: with 10 games, place 23 is game 3 of candidate 2.
  // Tasks write separate places and need no lock.
  std::vector<long> rows(candidates.size() * games.size()), piecesOf(rows.size());
  // The lists are all built before the first game, so the games of one candidate can spread over
  // the threads while sharing its list.
  RunTasks(lists.size(), jobs_, [&](std::size_t c, int) {
    lists[c].loaded = std::make_unique<LoadedPatterns>(
        PutInFront(settings_.front, ListRecords(space_, Rank(candidates[c]))));
    lists[c].set = std::make_unique<PatternSet>(lists[c].loaded->Head());
  });
  RunTasks(rows.size(), jobs_, [&](std::size_t i, int) {
    const GameResult game = PlayGame(*lists[i / games.size()].set, games[i % games.size()], settings_.maxPieces);
    rows[i] = game.rows;
    piecesOf[i] = game.pieces;
  });
  std::vector<double> fitnesses;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    double sum = 0;
    for (std::size_t g = 0; g < games.size(); ++g) {
      sum += static_cast<double>(rows[c * games.size() + g]);
      pieces += piecesOf[c * games.size() + g];
    }
    fitnesses.push_back(sum / static_cast<double>(games.size()));
  }
  return fitnesses;
}

long Learner::Step() {
  if (state_.roundsDone < settings_.rounds) {
    const int round = state_.roundsDone;
    // Round 0 is played by the evaluator, as there are no statistics yet to rank a list by. Later
    // rounds play the list made from what the earlier ones gathered.
    const long pieces = CollectStatistics(state_.mean, round == 0, static_cast<std::uint32_t>(RoundStream + round));
    ++state_.roundsDone;
    return pieces;
  }
  const int generation = state_.generationsDone;
  long pieces = 0;
  // Generations count from 0 here, so a refresh every 5 comes before generations 5, 10 and so on.
  // The new counts join the old ones, and the candidates drawn next are ranked by both.
  if (generation > 0 && generation % settings_.refreshEvery == 0)
    pieces += CollectStatistics(state_.mean, false, static_cast<std::uint32_t>(RefreshStream + generation));
  struct Candidate {
    Ordering ordering;
    double fitness;
  };
  std::vector<Ordering> drawn;
  for (int i = 0; i < settings_.candidates; ++i) {
    Ordering o = state_.mean;
    for (int k = 0; k < Dimensions(); ++k)
      Coordinate(o, k) = Coordinate(state_.mean, k) + Coordinate(state_.spread, k) * Normal(state_.random);
    drawn.push_back(o);
  }
  // Each generation has its own stream and so its own games; an ordering that was lucky in one set
  // is not favoured by the same set again.
  const std::vector<double> fitnesses = Fitnesses(drawn, FitnessStream + generation, pieces);
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < drawn.size(); ++i) candidates.push_back({drawn[i], fitnesses[i]});
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.fitness > b.fitness; });
  const int kept = std::min(settings_.kept, settings_.candidates);
  // A move short of the kept ones averages the luck of a generation's
  // games over the next few.
  const double move = settings_.movePercent / 100.0;
  for (int k = 0; k < Dimensions(); ++k) {
    double mean = 0, square = 0;
    for (int i = 0; i < kept; ++i) mean += Coordinate(candidates[i].ordering, k) / kept;
    for (int i = 0; i < kept; ++i) {
      const double d = Coordinate(candidates[i].ordering, k) - mean;
      square += d * d / kept;
    }
    // A little noise keeps the search from settling before it has looked around.
    const double spread = std::sqrt(square) + 0.02 * std::abs(mean) + 0.01;
    double& meanNow = Coordinate(state_.mean, k);
    double& spreadNow = Coordinate(state_.spread, k);
    // A full move lands exactly on them, as in runs made before moves could be shorter.
    meanNow = move == 1 ? mean : meanNow + move * (mean - meanNow);
    spreadNow = move == 1 ? spread : spreadNow + move * (spread - spreadNow);
  }
  Normalise(state_.mean, state_.spread);
  state_.bestFitness = std::max(state_.bestFitness, candidates.front().fitness);
  ++state_.generationsDone;
  return pieces;
}

// Serves as the run's identity, since LoadState compares the whole line; any new wording turns
// existing state files away. The numbers of generations and threads are left out, so a run can
// resume with more of either. Optional settings add words only when in use.
std::string Learner::SettingsText() const {
  const LearnSettings& s = settings_;
  std::ostringstream out;
  out << "family " << s.family.nearHigher << ' ' << s.family.nearLower << ' ' << s.family.farHigher << ' '
      << s.family.farLower << ' ' << s.family.restingHigher << ' ' << s.family.restingLower << ' ' << s.family.farOnlyResting << " seed " << s.seed << " rounds " << s.rounds << " statistics-games "
      << s.statisticsGames << " candidates " << s.candidates << " kept " << s.kept << " fitness-games "
      << s.fitnessGames << " refresh " << s.refreshEvery << " max-pieces " << s.maxPieces << " front "
      << s.front.size() << ' ' << RecordsChecksum(s.front);
  if (s.family.farFromNeighbour) out << " far-from neighbour";
  if (s.family.filledRows) out << " filled-rows offset";
  if (s.movePercent != 100) out << " move " << s.movePercent;  // state files of full moves stay as they were
  if (s.mostPatterns != 0) out << " most-patterns " << s.mostPatterns;  // and those of unbounded lists
  if (s.teacher) out << " teacher";
  return out.str();
}

std::string Learner::StateText() const {
  std::ostringstream out;
  out << "briko learner state\n" << SettingsText() << "\n";
  out << "done " << state_.roundsDone << ' ' << state_.generationsDone << ' ' << Hex(state_.bestFitness) << "\n";
  for (const Ordering* o : {&state_.mean, &state_.spread}) {
    for (double x : o->weights) out << Hex(x) << ' ';
    if (settings_.family.filledRows) out << Hex(o->rowFilling) << ' ';
    out << "\n";
  }
  // The engine writes its full state, not its seed, so drawing goes on where it stopped.
  out << state_.random << "\n";
  const SituationStatistics& st = state_.statistics;
  for (std::size_t i = 0; i < st.situations.size(); ++i)
    if (st.situations[i].count > 0) {
      out << "s " << i;
      WriteTally(out, st.situations[i]);
      out << "\n";
    }
  for (std::size_t o = 0; o < st.gapShapes.size(); ++o)
    for (std::size_t g = 0; g < st.gapShapes[o].size(); ++g)
      if (st.gapShapes[o][g].count > 0) {
        out << "g " << o << ' ' << g;
        WriteTally(out, st.gapShapes[o][g]);
        out << "\n";
      }
  for (std::size_t o = 0; o < st.orientations.size(); ++o)
    if (st.orientations[o].count > 0) {
      out << "o " << o;
      WriteTally(out, st.orientations[o]);
      out << "\n";
    }
  for (const auto& [s, tally] : st.rowsFilled) {
    out << "f " << s.orientation << ' ' << s.gaps << ' ' << s.filledRows << ' ' << s.shift;
    WriteTally(out, tally);
    out << "\n";
  }
  // Marks the text as whole, which lets the reader tell a truncated one.
  out << "end\n";
  return out.str();
}

bool Learner::LoadState(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  const auto next = [&] {
    ++lineNumber;
    return static_cast<bool>(std::getline(in, line));
  };
  const auto fail = [&](const std::string& what) {
    error = what;
    return false;
  };
  // [state-ranges] Every value is checked, and the line that is wrong named.
  const auto damaged = [&](const std::string& what) {
    return fail("the state file is damaged (" + what + ") at line " + std::to_string(lineNumber) + ": \"" +
                EscapedExcerpt(line) + "\"");
  };
  if (!next() || line != "briko learner state") return fail("not a learner state file");
  if (!next()) return fail("the state file is cut short");
  if (line != SettingsText()) return fail("the state file was made with other settings: " + EscapedExcerpt(line));
  // Everything is read into a separate state, so a failure part way leaves the learner as it was.
  LearnState state(space_);
  // The mean keeps the norm of the start weights; a spread is never
  // negative and stays within the same bounds.
  const double most = MostWeight * Norm(StartWeights);
  std::istringstream words;
  const auto wordsOf = [&] {
    // Clearing matters: having read to the end of the last line, the stream would otherwise refuse
    // to read the new one.
    words.clear();
    words.str(line);
  };
  const auto readDouble = [&](double& x, double low, double high) {
    std::string word;
    if (!(words >> word)) return false;
    char* end = nullptr;
    x = std::strtod(word.c_str(), &end);
    // The whole word has to be used up, and "inf" or "nan", which strtod accepts, are refused.
    return end == word.c_str() + word.size() && std::isfinite(x) && x >= low && x <= high;
  };
  const auto wholeLine = [&] { return (words >> std::ws).eof(); };
  if (!next()) return fail("the state file is cut short");
  wordsOf();
  std::string word;
  // Generations may not have begun before the rounds are complete, as Step never leaves such a
  // state. Their number is held to MostGenerations rather than to the current setting, which may
  // be lower than when the text was written.
  if (!(words >> word >> state.roundsDone >> state.generationsDone) || word != "done" ||
      !readDouble(state.bestFitness, 0, std::numeric_limits<double>::max()) || !wholeLine() ||
      state.roundsDone < 0 || state.roundsDone > settings_.rounds || state.generationsDone < 0 ||
      state.generationsDone > MostGenerations || (state.generationsDone > 0 && state.roundsDone < settings_.rounds))
    return damaged("its step counts");
  for (Ordering* o : {&state.mean, &state.spread}) {
    if (!next()) return fail("the state file is cut short");
    wordsOf();
    for (int k = 0; k < Dimensions(); ++k)
      if (!readDouble(Coordinate(*o, k), o == &state.spread ? 0 : -most, most)) return damaged("its weights");
    if (!wholeLine()) return damaged("its weights");
  }
  if (!next()) return fail("the state file is cut short");
  wordsOf();
  if (!(words >> state.random) || !wholeLine()) return damaged("its random state");
  SituationStatistics& st = state.statistics;
  while (next() && line != "end") {
    wordsOf();
    std::size_t i = 0, g = 0;
    // Stays null unless the letter is known and its indices are in range, so no address is taken
    // outside the tables. A key given twice keeps its last tally.
    Tally* tally = nullptr;
    if (!(words >> word)) return damaged("its statistics");
    if (word == "s" && words >> i && i < st.situations.size()) tally = &st.situations[i];
    else if (word == "g" && words >> i >> g && i < st.gapShapes.size() && g < st.gapShapes[i].size()) tally = &st.gapShapes[i][g];
    else if (word == "o" && words >> i && i < st.orientations.size()) tally = &st.orientations[i];
    else if (Situation s; word == "f" && words >> s.orientation >> s.gaps >> s.filledRows >> s.shift &&
                          s.orientation >= 1 && s.orientation <= OrientationCount && SituationSpace::RowsFit(s))
      tally = &st.rowsFilled[s];
    if (tally == nullptr || !ReadTally(words, *tally) || !wholeLine()) return damaged("its statistics");
  }
  if (line != "end") return fail("the state file is cut short");
  state_ = std::move(state);
  return true;
}

// The clock is looked at between steps alone, so a step once begun runs to its end and may overrun
// `seconds`. A limit of 0 or less means none. A learner already finished is neither saved nor
// reported.
void Learn(Learner& learner, double seconds, const std::function<void(const LearnProgress&)>& progress,
           const std::function<bool(const std::string&)>& save) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  int steps = 0;
  while (!learner.Finished() && (seconds <= 0 || elapsed() < seconds)) {
    LearnProgress report;
    report.step = learner.Describe();
    const double stepStart = elapsed();
    const long pieces = learner.Step();
    ++steps;
    // Saving comes before reporting, so progress shown has already been handed to `save`; a
    // refused save ends the run without a report.
    if (!save(learner.StateText())) return;
    const double stepTime = std::max(1e-9, elapsed() - stepStart);
    report.bestFitness = learner.State().bestFitness;
    report.piecesPerSecond = static_cast<double>(pieces) / stepTime;
    // With a time limit this is the time remaining, even if the steps run out first. Otherwise the
    // average step time is used: 5 steps in 50 seconds with 3 left give 30.
    if (seconds > 0) report.secondsLeft = std::max(0.0, seconds - elapsed());
    else if (learner.StepsLeft() >= 0) report.secondsLeft = elapsed() / steps * learner.StepsLeft();
    progress(report);
  }
}

}  // namespace briko::workbench
