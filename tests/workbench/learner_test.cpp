#include "workbench/learner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <random>
#include <set>

#include "board/movement.h"
#include "patterns/matcher.h"
#include "tests/support/random_wells.h"
#include "workbench/evaluate.h"
#include "workbench/learned_list.h"
#include "workbench/pattern_bytes.h"
#include "workbench/window_features.h"

namespace briko::workbench {
namespace {

// A run small enough for a test: a few short games a step.
LearnSettings TinySettings() {
  // Fields not set here keep their defaults, the seed and the family among them. Tests that need a
  // variant change a field of the returned copy.
  LearnSettings s;
  s.rounds = 2;
  s.generations = 2;
  s.statisticsGames = 3;
  s.fitnessGames = 3;
  s.candidates = 4;
  s.kept = 2;
  s.refreshEvery = 1;
  s.maxPieces = 300;
  return s;
}

// A tally of `count` placements whose features are all nothing but one,
// which is `value`.
Tally Repeated(Feature feature, int value, int count) {
  Tally t;
  Features f{};
  f[feature] = value;
  for (int i = 0; i < count; ++i) t.Add(f);
  return t;
}

std::vector<PatternFileRecord> LearnAll(const LearnSettings& settings, int jobs) {
  Learner learner(settings, jobs);
  while (!learner.Finished()) learner.Step();
  return learner.Records();
}

TEST(Learner, GivesTheSameListWhateverTheJobs) {
  const LearnSettings settings = TinySettings();
  const auto one = LearnAll(settings, 1);
  EXPECT_EQ(one, LearnAll(settings, 3));
  // Equal lists would prove little if the games did not matter, so another seed must give another
  // list.
  LearnSettings other = settings;
  other.seed = 2;
  EXPECT_NE(one, LearnAll(other, 3)) << "the seed should change the training games";
}

// A shorter move of the weight search leaves its mean between where it was
// and where a full move takes it, and belongs to the run's settings.
TEST(Learner, AShorterMoveStaysNearerTheWeightsItStartedFrom) {
  // The angle between the two weight vectors, in radians. Dividing by both lengths leaves their
  // scale out: weights of twice the start give 0.
  const auto angleFromStart = [](const Weights& w) {
    double dot = 0, norm = 0, startNorm = 0;
    for (int k = 0; k < FeatureCount; ++k) {
      dot += w[k] * StartWeights[k];
      norm += w[k] * w[k];
      startNorm += StartWeights[k] * StartWeights[k];
    }
    // Rounding can push the cosine of two nearly parallel vectors just over 1, where acos gives
    // NaN, hence the cap.
    return std::acos(std::min(1.0, dot / std::sqrt(norm * startNorm)));
  };
  LearnSettings settings = TinySettings();
  // With a second generation the runs would go on from means that already differ, and the angles
  // would no longer compare one move with another.
  settings.generations = 1;
  Learner full(settings, 2);
  while (!full.Finished()) full.Step();
  settings.movePercent = 40;
  Learner part(settings, 2);
  while (!part.Finished()) part.Step();
  const double fullAngle = angleFromStart(full.State().mean.weights), partAngle = angleFromStart(part.State().mean.weights);
  // The full move must lead clearly away from the start, by more than half a degree, or the
  // comparison below would rest on rounding.
  EXPECT_GT(fullAngle, 0.01);
  EXPECT_GT(partAngle, 0);
  EXPECT_LT(partAngle, fullAngle);
  std::string error;
  EXPECT_FALSE(full.LoadState(part.StateText(), error)) << "a state of another move";
}

TEST(Learner, RefusesADamagedStateOrOneOfOtherSettings) {
  Learner learner(TinySettings(), 1);
  learner.Step();
  const std::string text = learner.StateText();
  LearnSettings other = TinySettings();
  other.seed = 9;
  // The state with its line `number` (from 1) put in place of another.
  const auto withLine = [&](int number, const std::string& line) {
    std::size_t begin = 0;
    for (int n = 1; n < number; ++n) begin = text.find('\n', begin) + 1;
    return text.substr(0, begin) + line + text.substr(text.find('\n', begin));
  };
  const std::string hugeWeight = "0x1p+900 " + std::string(200, '7');
  const struct {
    std::string text;
    const char* what;
  } cases[] = {
      {"", "not a learner state file"},
      {text.substr(0, text.size() / 2), "the state file"},
      {text.substr(0, text.find("\ns ")) + "\ns 999999999 1 0 0 0 0 0 0 0\nend\n", "statistics) at line"},
      {withLine(3, "done 99 0 0x0p+0"), "(its step counts) at line 3: \"done 99 0 0x0p+0\""},
      {withLine(3, "done 1 1 0x0p+0"), "(its step counts) at line 3"},  // generations before the rounds
      {withLine(3, "done 1 0 -0x1p+0"), "(its step counts) at line 3"},
      {withLine(3, "done 1 0 0x0p+0 7"), "(its step counts) at line 3"},
      {withLine(4, hugeWeight), "(its weights) at line 4: \"0x1p+900 7777777777777777777777777777777...\""},
      {withLine(5, "-0x1p+0 0x1p+0 0x1p+0 0x1p+0 0x1p+0 0x1p+0 0x1p+0"), "(its weights) at line 5"},
      {withLine(6, "1 2 \x1b[2J"), "(its random state) at line 6"},
  };
  for (const auto& c : cases) {
    Learner fresh(TinySettings(), 1);
    std::string error;
    EXPECT_FALSE(fresh.LoadState(c.text, error)) << c.what;
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
  }
  LearnSettings taught = TinySettings();
  taught.teacher = true;
  for (const LearnSettings& settings : {other, taught}) {
    Learner elsewhere(settings, 1);
    std::string error;
    EXPECT_FALSE(elsewhere.LoadState(text, error));
    EXPECT_NE(error.find("other settings"), std::string::npos) << error;
  }
}

TEST(Learner, AStateThatCannotBeSavedStopsTheRunAtOnce) {
  Learner learner(TinySettings(), 1);
  int saves = 0, reports = 0;
  Learn(learner, 0, [&](const LearnProgress&) { ++reports; }, [&](const std::string&) { return ++saves < 2; });
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(reports, 1) << "the step whose state was lost is not reported";
  EXPECT_EQ(learner.State().roundsDone, 2);
  EXPECT_EQ(learner.State().generationsDone, 0);
}

TEST(Learner, KeepsTheUsersPatternsFirstInTheirOrder) {
  LearnSettings settings = TinySettings();
  settings.generations = 0;
  PatternRecord a, b;
  a.orientation = 19;
  a.cells.fill(CellAny);
  b.orientation = 3;
  b.cells.fill(CellEmpty);
  const PatternFileRecord empty{};
  // The empty record in the middle is dropped, so two records, not three, come before the learned
  // ones.
  settings.front = {PatternToFileRecord(a), empty, PatternToFileRecord(b)};
  Learner learner(settings, 2);
  while (!learner.Finished()) learner.Step();
  const auto records = learner.Records();
  const auto learned = ListRecords(learner.Space(), learner.Situations());
  ASSERT_EQ(records.size(), learned.size() + 2);
  EXPECT_EQ(records[0], PatternToFileRecord(a));
  EXPECT_EQ(records[1], PatternToFileRecord(b));
  EXPECT_TRUE(std::equal(learned.begin(), learned.end(), records.begin() + 2));
}

// The list: every situation once, then the gap-only catch-alls, then one
// any-placement pattern for each orientation; so every piece of a game
// finds a pattern.
TEST(Learner, MakesEverySituationThenTheCatchAlls) {
  LearnSettings settings = TinySettings();
  settings.generations = 0;
  Learner learner(settings, 2);
  while (!learner.Finished()) learner.Step();
  const std::vector<Situation> list = learner.Situations();
  const SituationSpace& space = learner.Space();
  // 7335 - 7053 leaves 282 catch-alls: one gap-only situation for each of the 19 + 244 = 263
  // shapes, and 19 that take any placement.
  EXPECT_EQ(list.size(), 7335u);
  const std::vector<Situation> all = space.All();
  EXPECT_EQ(all.size(), 7053u) << "19 resting shapes with 63 pairs of neighbour classes, 244 others with 24";
  // A repeated situation among the first 7053 would leave another one out, and the set would then
  // come out smaller than that of All.
  std::set<Situation> full(list.begin(), list.begin() + static_cast<long>(all.size()));
  EXPECT_EQ(full, std::set<Situation>(all.begin(), all.end()));
  for (std::size_t i = all.size(); i < list.size(); ++i) EXPECT_FALSE(list[i].Full()) << i;
  std::set<Orientation> any;
  for (std::size_t i = list.size() - OrientationCount; i < list.size(); ++i) {
    EXPECT_EQ(list[i].gaps, AnyGaps);
    any.insert(list[i].orientation);
  }
  EXPECT_EQ(any.size(), std::size_t{OrientationCount});
  const LoadedPatterns loaded(learner.Records());
  for (std::uint32_t seed = 1; seed <= 5; ++seed)
    EXPECT_EQ(PlayGame(loaded.Head(), {seed, nullptr}, 2000).straightDrops, 0) << seed;
}

// What the statistics attribute to a situation is what its pattern sees:
// at every resting position of random wells, the pattern of the situation
// read there fits there, for the families the options can choose.
TEST(Situations, ReadFromAWellAreThoseWhosePatternFits) {
  const Family families[] = {
      {1, 2, 0, 0, 3, 3, false}, {2, 1, 0, 0, 0, 0, false}, {3, 3, 0, 0, 0, 0, false}, {3, 3, 2, 2, 1, 2, false},
      {1, 2, 1, 2, 3, 3, true}, {3, 3, 1, 2, 3, 3, false, true}, {2, 1, 1, 1, 3, 3, true, true}};
  std::mt19937 random(14);
  for (const Family& family : families) {
    const SituationSpace space(family);
    int full = 0, gapOnly = 0;
    for (int trial = 0; trial < 300; ++trial) {
      Well well = test::RandomWell(random);
      // Takes the orientations in turn: trial 0 enters 1, trial 18 enters 19 and trial 19 starts
      // again at 1.
      const Orientation entered = static_cast<Orientation>(trial % OrientationCount + 1);
      if (!PlacePiece(SpawnColumn(entered), 1, entered, well)) continue;
      ForEachCandidate(entered, well, [&](Orientation o, int column, int row) {
        const Situation s = space.At(o, column, row, well);
        const PatternRecord pattern = space.Pattern(s);
        EXPECT_TRUE(PatternFitsAt(column, row, pattern, well)) << "orientation " << o << " column " << column;
        // A situation is full, has gaps alone, or has not even those. The full ones have a place
        // in the statistics table, so their index must lie below Size.
        if (s.Full()) {
          ++full;
          EXPECT_LT(space.Index(s), space.Size());
        } else if (s.gaps != AnyGaps) {
          ++gapOnly;
        }
      });
    }
    // Counted for each family, so that one whose situations hardly came up cannot pass on the
    // others' account.
    EXPECT_GT(full, 1000);
    EXPECT_GT(gapOnly, 10);
  }
}

// With a teacher, each placement is recorded as what it differs from the
// placement the teacher values most: every tally of one piece, whatever its
// situation, is then its placements' own features less as many times the
// features of one candidate, and that candidate is one the teacher values
// most.
TEST(Situations, ATeacherRecordsWhatEachPlacementLosesAgainstItsChoice) {
  const SituationSpace space({1, 2, 0, 0, 3, 3, false, false, true});
  std::mt19937 random(29);
  int pieces = 0;
  for (int trial = 0; trial < 200; ++trial) {
    Well well = test::RandomWell(random);
    const Orientation entered = static_cast<Orientation>(trial % OrientationCount + 1);
    if (!PlacePiece(SpawnColumn(entered), 1, entered, well)) continue;
    std::vector<Features> candidates;
    ForEachCandidate(entered, well,
                     [&](Orientation o, int column, int row) { candidates.push_back(WindowFeatures(o, column, row, well)); });
    if (candidates.empty()) continue;
    ++pieces;
    SituationStatistics plain(space), taught(space);
    RecordCandidates(space, entered, well, plain);
    RecordCandidates(space, entered, well, taught, &StartWeights);
    std::vector<std::pair<const Tally*, const Tally*>> pairs;
    for (int o = 0; o < OrientationCount; ++o) {
      pairs.push_back({&plain.orientations[o], &taught.orientations[o]});
      for (std::size_t g = 0; g < plain.gapShapes[o].size(); ++g) pairs.push_back({&plain.gapShapes[o][g], &taught.gapShapes[o][g]});
    }
    for (std::size_t i = 0; i < plain.situations.size(); ++i) pairs.push_back({&plain.situations[i], &taught.situations[i]});
    for (const auto& [situation, tally] : plain.rowsFilled) pairs.push_back({&tally, &taught.rowsFilled.at(situation)});
    std::optional<Features> choice;
    for (const auto& [p, t] : pairs) {
      ASSERT_EQ(p->count, t->count);
      if (p->count == 0) continue;
      Features subtracted{};
      for (int k = 0; k < FeatureCount; ++k) {
        const std::int64_t difference = p->sums[k] - t->sums[k];
        ASSERT_EQ(difference % p->count, 0) << "feature " << k;
        subtracted[k] = static_cast<int>(difference / p->count);
      }
      if (!choice) choice = subtracted;
      EXPECT_EQ(subtracted, *choice) << "one choice for all the piece's tallies";
    }
    ASSERT_TRUE(choice.has_value());
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), *choice), candidates.end());
    for (const Features& f : candidates) EXPECT_LE(Value(StartWeights, f), Value(StartWeights, *choice));
  }
  EXPECT_GT(pieces, 100);
}

// A Well whose bottom rows are full but for a cell or two, so that pieces
// often fill rows, with random columns above.
Well NearlyFullRows(std::mt19937& random) {
  Well well = test::RandomWell(random);
  std::uniform_int_distribution<int> column(1, 10), rows(1, 4);
  // Drawing 1 fills row 20 alone, and drawing 4 fills rows 17 to 20.
  for (int row = 21 - rows(random); row <= 20; ++row) {
    for (int c = 1; c <= 10; ++c) well(c, row) = CellBlock;
    well(column(random), row) = CellEmpty;
    // The second column may be the same as the first, so a row ends with one or two empty cells.
    if (random() % 2 == 0) well(column(random), row) = CellEmpty;
  }
  return well;
}

// The row-filling situation of a placement names the rows the window
// features count as removed; its pattern fits there, and at no other
// column, since it holds to its shift.
TEST(Situations, RowFillingOnesNameTheRowsThePieceFillsAndFitOnlyThere) {
  Family family{3, 3, 1, 2, 3, 3, false, true};
  family.filledRows = true;
  const SituationSpace space(family);
  std::mt19937 random(77);
  int filling = 0, elsewhere = 0;
  for (int trial = 0; trial < 600; ++trial) {
    Well well = NearlyFullRows(random);
    const Orientation entered = static_cast<Orientation>(trial % OrientationCount + 1);
    if (!PlacePiece(SpawnColumn(entered), 1, entered, well)) continue;
    std::vector<std::array<int, 3>> candidates;
    ForEachCandidate(entered, well, [&](Orientation o, int column, int row) { candidates.push_back({o, column, row}); });
    for (const auto& [o, column, row] : candidates) {
      const Situation s = space.RowsFilledAt(o, column, row, space.At(o, column, row, well).gaps, well);
      // filledRows has one bit for each filled row, so its bit count is the number of rows
      // removed: rows 1 and 2 give 3, which has two bits. This comes before the placements that
      // fill nothing are skipped, so those must count 0 here.
      EXPECT_EQ(std::popcount(static_cast<unsigned>(s.filledRows)), WindowFeatures(o, column, row, well)[RowsRemoved])
          << "orientation " << o << " column " << column;
      if (!s.FillsRows()) continue;
      ++filling;
      EXPECT_TRUE(SituationSpace::RowsFit(s));
      const PatternRecord pattern = space.Pattern(s);
      EXPECT_TRUE(PatternFitsAt(column, row, pattern, well)) << "orientation " << o << " column " << column;
      for (const auto& [other, otherColumn, otherRow] : candidates)
        if (other == o && otherColumn != column) {
          EXPECT_FALSE(PatternFitsAt(otherColumn, otherRow, pattern, well)) << "orientation " << o << " column " << otherColumn;
          ++elsewhere;
        }
    }
  }
  EXPECT_GT(filling, 300);
  EXPECT_GT(elsewhere, 1000);
}

// Situations never seen rank by what is known around them: one that looks
// two columns away by its near situation (the same gaps and neighbours,
// whatever lies further out), which ranks by its gap shape when it too is
// rare; a situation seen often ranks by its own tally.
TEST(RankSituations, AnUnseenSituationLeansOnItsNearSituation) {
  const SituationSpace space({3, 3, 2, 2, 3, 3, false});
  SituationStatistics statistics(space);
  const auto tally = [](int holes, int count) { return Repeated(Holes, holes, count); };
  // Square pieces resting flat: gaps 0, neighbours level (class 4) or the
  // left one a row higher (class 3); both near situations seen often with
  // the far columns level, the first without holes, the second with three.
  const Situation goodSeen{19, 0, 4, 4, 3, 3}, badSeen{19, 0, 3, 4, 3, 3};
  const Situation goodUnseen{19, 0, 4, 4, 0, 1}, badUnseen{19, 0, 3, 4, 0, 1};
  const Situation holeless{19, 0, 3, 4, 2, 2};  // beside the bad one, seen often without holes
  statistics.situations[space.Index(goodSeen)] = tally(0, 200);
  statistics.situations[space.Index(badSeen)] = tally(3, 200);
  statistics.situations[space.Index(holeless)] = tally(0, 50);
  statistics.gapShapes[18][0] = tally(2, 1000);
  statistics.orientations[18] = tally(2, 1000);
  const std::vector<Situation> list = RankSituations(space, statistics, {});
  const auto place = [&](const Situation& s) { return std::find(list.begin(), list.end(), s) - list.begin(); };
  EXPECT_LT(place(goodUnseen), place(badUnseen));
  EXPECT_LT(place(holeless), place(badUnseen));
  EXPECT_LT(place(goodSeen), place(goodUnseen));
  EXPECT_LT(place(badUnseen), place(badSeen));
}

// A greater shrinkage trusts a rarely seen situation's own mean less: one
// seen 40 times without holes, in a gap shape that makes two, falls behind
// one seen 1000 times with 0.4 holes on average.
TEST(RankSituations, AGreaterShrinkageTrustsARareSituationLess) {
  const SituationSpace space({3, 3, 2, 2, 3, 3, false});
  SituationStatistics statistics(space);
  const auto add = [](Tally& t, int holes, int count) { t.Add(Repeated(Holes, holes, count)); };
  const Situation rare{19, 0, 4, 4, 3, 3}, common{19, 0, 3, 4, 3, 3};
  add(statistics.situations[space.Index(rare)], 0, 40);
  add(statistics.situations[space.Index(common)], 0, 600);
  add(statistics.situations[space.Index(common)], 1, 400);
  add(statistics.gapShapes[18][0], 2, 1000);
  add(statistics.orientations[18], 2, 1000);
  const auto rareFirst = [&](double shrinkage) {
    const std::vector<Situation> list = RankSituations(space, statistics, {}, SIZE_MAX, shrinkage);
    return std::find(list.begin(), list.end(), rare) < std::find(list.begin(), list.end(), common);
  };
  EXPECT_TRUE(rareFirst(Shrinkage));
  EXPECT_FALSE(rareFirst(TeacherShrinkage));
}

// The row-filling offset moves every row-filling situation against the
// ordinary ones, and only them; a search without row-filling situations
// leaves it at nothing.
TEST(RankSituations, TheRowFillingOffsetMovesOnlyRowFillingSituations) {
  Family family{1, 1, 0, 0, 0, 0, false};
  family.filledRows = true;
  const SituationSpace space(family);
  SituationStatistics statistics(space);
  const auto tally = [](int rows) { return Repeated(RowsRemoved, rows, 50); };
  const Situation flat{19, 0, 1, 1, Unseen, Unseen}, lower{19, 0, 2, 2, Unseen, Unseen};
  Situation filling{19, 0, Unseen, Unseen, Unseen, Unseen};
  filling.filledRows = 1;
  filling.shift = 0;
  ASSERT_TRUE(SituationSpace::RowsFit(filling));
  statistics.situations[space.Index(flat)] = tally(2);
  statistics.situations[space.Index(lower)] = tally(1);
  statistics.rowsFilled[filling] = tally(3);
  const auto order = [&](double offset) {
    const std::vector<Situation> list = RankSituations(space, statistics, {StartWeights, offset});
    const auto place = [&](const Situation& s) { return std::find(list.begin(), list.end(), s) - list.begin(); };
    return std::vector<long>{place(filling), place(flat), place(lower)};
  };
  const double rowValue = StartWeights[RowsRemoved];
  EXPECT_EQ(order(0), (std::vector<long>{0, 1, 2}));
  EXPECT_EQ(order(-1.5 * rowValue), (std::vector<long>{1, 0, 2}));
  EXPECT_EQ(order(-2.5 * rowValue), (std::vector<long>{2, 0, 1}));

  Learner without(TinySettings(), 2);
  while (!without.Finished()) without.Step();
  EXPECT_EQ(without.State().mean.rowFilling, 0);
}

TEST(SituationList, TextRoundTripsAndExpandsToTheLearnersRecords) {
  for (const bool filledRows : {false, true}) {
    LearnSettings settings = TinySettings();
    settings.generations = 0;
    settings.family = {1, 1, 1, 1, 0, 0, false};
    settings.family.filledRows = filledRows;
    Learner learner(settings, 2);
    while (!learner.Finished()) learner.Step();
    const SituationList list{settings.family, learner.Situations()};
    const long filling = std::count_if(list.situations.begin(), list.situations.end(),
                                       [](const Situation& s) { return s.FillsRows(); });
    // Guards both passes of the loop: with the option on there must be such situations to write,
    // and with it off there must be none.
    EXPECT_EQ(filling > 0, filledRows) << filling;
    std::string error;
    const auto parsed = ParseSituationList(SituationListText(list), error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->family, list.family);
    EXPECT_EQ(parsed->situations, list.situations);
    // No front patterns are set, so the learner's records are the expanded list and nothing else.
    EXPECT_EQ(ListRecords(SituationSpace(parsed->family), parsed->situations), learner.Records());
  }
}

// A run stopped after its first generation and resumed from its state ends
// as the run that never stopped, with and without row-filling situations
// (whose counts the state keeps too).
class LearnerResumed : public ::testing::TestWithParam<bool> {};

TEST_P(LearnerResumed, GoesOnAsIfNeverStopped) {
  LearnSettings settings = TinySettings();
  settings.family.filledRows = GetParam();
  Learner whole(settings, 2);
  while (!whole.Finished()) whole.Step();
  EXPECT_EQ(whole.State().statistics.rowsFilled.empty(), !GetParam());

  LearnSettings shorter = settings;
  shorter.generations = 1;
  Learner first(shorter, 2);
  while (!first.Finished()) first.Step();
  Learner second(settings, 2);
  std::string error;
  ASSERT_TRUE(second.LoadState(first.StateText(), error)) << error;
  EXPECT_EQ(second.Describe(), "generation 2 of 2");
  while (!second.Finished()) second.Step();
  EXPECT_EQ(second.StateText(), whole.StateText());
  EXPECT_EQ(second.Records(), whole.Records());
  if (GetParam()) {
    EXPECT_NE(whole.State().mean.rowFilling, 0) << "the search moves the row-filling offset";
    Learner without(TinySettings(), 2);
    EXPECT_FALSE(without.LoadState(first.StateText(), error)) << "a state of a family with row-filling situations";
  }
}

INSTANTIATE_TEST_SUITE_P(RowFilling, LearnerResumed, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithRowFillingSituations" : "WithoutRowFillingSituations";
                         });

// The cases go from the family line through gaps and side classes to row-filling ends. Among the
// last, fills 21 and a shift of 11 fail while the words are read, whereas fills 4 at 0 and fills 1
// at 8 are well formed and are refused as situations the square, 19, cannot have.
TEST(SituationList, ReportsTheLineOfMalformedText) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "line 1: no family line"},
      {"situations near 4 1 far 0 0 resting 0 0 far-for all\n", "line 1: expected"},
      {"situations near 1 2 far 1 0 resting 0 0 far-for all\n", "line 1: expected"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all\n19 00 1 1 - -\n20 0 - - - -\n", "line 3: expected"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all\n19 000 1 1 - -\n", "line 2: the gaps"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all\n19 11 1 1 - -\n", "line 2: the gaps"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all\n19 00 5 1 - -\n", "line 2: a side class"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all\n19 00 0 0 - -\n", "line 2: sides"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all\n19 * 1 1 - -\n", "line 2: sides"},
      {"situations near 1 2 far 1 1 resting 0 0 far-for all\n19 00 1 1 - -\n", "line 2: sides"},
      {"situations near 1 2 far 1 1 resting 0 0 far-for all\n19 00 0 1 1 2\n", "line 2: sides"},
      {"situations near 1 2 far 1 1 resting 0 0 far-for resting\n19 01 1 1 1 1\n", "line 2: sides"},
      {"situations near 1 2 far 1 1 resting 0 0 far-for some\n", "line 1: expected"},
      {"situations near 1 2 far 2 2 resting 0 0 far-for all far-from neighbour\n", "line 1: expected"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all far-from neighbour\n", "line 1: expected"},
      {"situations near 1 2 far 1 1 resting 0 0 far-for all far-from piece\n", "line 1: expected"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all filled-row\n", "line 1: expected"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all\n19 00 - - - - fills 1 at 0\n", "line 2: a row-filling"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all filled-rows\n19 00 - - - - fills 21 at 0\n", "line 2: expected \"fills"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all filled-rows\n19 00 - - - - fills 1 at 11\n", "line 2: expected \"fills"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all filled-rows\n19 00 - - - - fills 1 by 0\n", "line 2: expected \"fills"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all filled-rows\n19 00 - - - - fills 4 at 0\n", "line 2: a row-filling"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all filled-rows\n19 00 - - - - fills 1 at 8\n", "line 2: a row-filling"},
      {"situations near 1 2 far 0 0 resting 0 0 far-for all filled-rows\n19 00 1 1 - - fills 1 at 0\n", "line 2: a row-filling"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSituationList(c.text, error)) << c.text;
    // rfind from position 0 can match at the start alone, so this asks whether the error begins
    // with the expected text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
  }
  std::string error;
  // Lines that must be accepted: with 0 on the left the far left is a dash, a line of gaps alone
  // has dashes for its sides, and a star stands for any gaps.
  EXPECT_TRUE(ParseSituationList("situations near 1 2 far 1 1 resting 0 0 far-for all\n19 00 0 1 - 2\n19 01 - - - -\n1 * - - - -\n", error))
      << error;
  const std::string fromNeighbour = "situations near 3 3 far 1 2 resting 3 3 far-for all far-from neighbour\n19 00 4 4 2 2\n";
  const auto list = ParseSituationList(fromNeighbour, error);
  ASSERT_TRUE(list) << error;
  EXPECT_TRUE(list->family.farFromNeighbour);
  EXPECT_EQ(SituationListText(*list), fromNeighbour);
  const std::string filling = "situations near 1 2 far 0 0 resting 0 0 far-for all filled-rows\n19 00 - - - - fills 12 at -2\n19 * - - - - fills 2 at 0\n";
  const auto rows = ParseSituationList(filling, error);
  ASSERT_TRUE(rows) << error;
  EXPECT_TRUE(rows->family.filledRows);
  // fills 12 names rows 1 and 2, which are bits 0 and 1: 1 + 2 = 3.
  EXPECT_EQ(rows->situations.front().filledRows, 3);
  EXPECT_EQ(rows->situations.front().shift, -2);
  EXPECT_EQ(SituationListText(*rows), filling);
}

// Measured from the neighbour, a column two away that stands level with the
// column beside the piece is level, though it stands a row above the piece.
TEST(Situations, TheFarColumnsCanBeMeasuredFromTheNeighbour) {
  Well well;
  ResetWell(well);
  for (int row = 18; row <= 20; ++row) well(3, row) = well(4, row) = CellBlock;  // three high, a row above a square
  const Orientation square = 19;
  ASSERT_TRUE(PlacePiece(SpawnColumn(square), 1, square, well));
  const SituationSpace fromPiece({3, 3, 1, 2, 3, 3, false, false}), fromNeighbour({3, 3, 1, 2, 3, 3, false, true});
  int seen = 0;
  // The placement looked for has the square on the floor in columns 5 and 6, taking rows 19 and
  // 20. Column 4 beside it and column 3 beyond both reach row 18, so the far column is higher than
  // the piece but level with the neighbour.
  ForEachCandidate(square, well, [&](Orientation o, int column, int row) {
    const Situation piece = fromPiece.At(o, column, row, well);
    if (piece.gaps != 0 || piece.left != 3) return;  // resting flat, the left neighbour one row higher
    const Situation neighbour = fromNeighbour.At(o, column, row, well);
    EXPECT_EQ(piece.farLeft, 1) << "one or more rows above the piece";
    EXPECT_EQ(neighbour.farLeft, 2) << "level with the neighbour";
    EXPECT_EQ(neighbour.left, piece.left);
    ++seen;
  });
  // One placement has that neighbour on its left; had there been none, the expectations in the
  // callback would not have run.
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace briko::workbench

namespace briko::workbench {
namespace {

// A bound on the list's length leaves out the row-filling situations seen
// least often, and nothing else changes place.
TEST(RankSituations, ABoundKeepsTheRowFillingSituationsSeenMostOften) {
  Family family{1, 1, 0, 0, 0, 0, false};
  family.filledRows = true;
  const SituationSpace space(family);
  SituationStatistics statistics(space);
  const auto tally = [](int seen, int rows) { return Repeated(RowsRemoved, rows, seen); };
  // The square filling its lower row at each shift, seen 5, 40, 40, 9 and
  // 60 times; the least seen has the most value.
  const int seen[] = {5, 40, 40, 9, 60};
  std::vector<Situation> filling;
  for (int shift = -2; shift <= 2; ++shift) {
    Situation s{19, 0, Unseen, Unseen, Unseen, Unseen};
    s.filledRows = 2;
    s.shift = shift;
    ASSERT_TRUE(SituationSpace::RowsFit(s)) << shift;
    statistics.rowsFilled[s] = tally(seen[shift + 2], shift == -2 ? 4 : 1);
    filling.push_back(s);
  }
  const std::vector<Situation> all = RankSituations(space, statistics, {});
  const auto without = [&](std::vector<std::size_t> left) {
    std::vector<Situation> list = all;
    for (std::size_t i : left) list.erase(std::find(list.begin(), list.end(), filling[i]));
    return list;
  };
  const struct {
    std::size_t most;
    std::vector<std::size_t> leftOut;  // by shift + 2
  } cases[] = {
      {SIZE_MAX, {}}, {5, {}}, {4, {0}}, {3, {0, 3}}, {2, {0, 3, 2}}, {1, {0, 3, 2, 1}}, {0, {0, 1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.most);
    EXPECT_EQ(RankSituations(space, statistics, {}, c.most), without(c.leftOut));
  }
  EXPECT_EQ(all.front(), filling[0]) << "the fixture's least seen ranks first";
}

TEST(Learner, KeepsToTheMostPatternsInTrainingAndInTheList) {
  LearnSettings settings = TinySettings();
  settings.family.filledRows = true;
  Learner unbounded(settings, 2);
  while (!unbounded.Finished()) unbounded.Step();
  const std::size_t fixed = unbounded.FixedPatterns();
  EXPECT_EQ(fixed, 7335u);
  const std::size_t filling = unbounded.Records().size() - fixed;
  ASSERT_GT(filling, 4u);

  settings.mostPatterns = fixed + 3;
  Learner bounded(settings, 2);
  while (!bounded.Finished()) bounded.Step();
  EXPECT_EQ(bounded.Records().size(), fixed + 3);
  EXPECT_NE(bounded.StateText(), unbounded.StateText()) << "training played the bounded lists";
  std::string error;
  EXPECT_FALSE(unbounded.LoadState(bounded.StateText(), error)) << "a state of another bound";

  // The user's patterns in front take their room from the row-filling ones.
  LearnSettings withFront = settings;
  PatternRecord mine;
  mine.orientation = 19;
  mine.cells.fill(CellAny);
  withFront.front = {PatternToFileRecord(mine), PatternFileRecord{}, PatternToFileRecord(mine)};  // the empty one goes
  Learner fronted(withFront, 2);
  EXPECT_EQ(fronted.FixedPatterns(), fixed + 2);
  while (!fronted.Finished()) fronted.Step();
  EXPECT_EQ(fronted.Records().size(), fixed + 3);

  settings.mostPatterns = fixed + filling + 100;
  Learner roomy(settings, 2);
  while (!roomy.Finished()) roomy.Step();
  EXPECT_EQ(roomy.Records(), unbounded.Records()) << "a bound with room to spare changes nothing";
}

}  // namespace
}  // namespace briko::workbench
