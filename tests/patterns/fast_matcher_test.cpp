#include "patterns/fast_matcher.h"

#include <gtest/gtest.h>
#include <ostream>

#include "board/movement.h"
#include "board/random_piece.h"
#include "tests/support/random_wells.h"
#include "workbench/learned_list.h"

namespace briko {
namespace {

int IndexOf(const PatternRecord* head, const PatternRecord* pattern) {
  int index = 0;
  for (const PatternRecord* p = head; p != nullptr; p = p->next, ++index)
    if (p == pattern) return index;
  return -1;
}

// The index every orientation gets, and where surface tables answer first.
struct IndexChoice {
  IndexKind kind;
  SurfaceTables tables;
  const char* name;
};
// Named by its case in a failure report, not by its bytes.
void PrintTo(const IndexChoice& c, std::ostream* out) { *out << c.name; }

struct Outcomes {
  int matches = 0;
  int drops = 0;
  int lateMatches = 0;  // by a pattern from place 100 on
};

// One choice by both matchers from a Well with the new piece entered: the
// decision, the deciding pattern's place and the Well left behind agree.
// The fast matcher brings `view`, kept from its last choice, up to date.
// Leaves the game matcher's Well in `well`.
Placement ExpectSameChoice(const PatternRecord* head, const PatternSet& set, Orientation o, Well& well, WellView& view,
                           Outcomes& outcomes, const std::string& where) {
  Well fastWell = well;
  const Placement plain = ChoosePlacement(head, o, well);
  const IndexedPlacement fast = set.ChoosePlacement(o, fastWell, view);
  EXPECT_EQ(fast.placement.pattern, plain.pattern) << where;
  EXPECT_EQ(fast.placement.column, plain.column) << where;
  EXPECT_EQ(fast.placement.row, plain.row) << where;
  EXPECT_EQ(fast.placement.orientation, plain.orientation) << where;
  EXPECT_EQ(fast.patternIndex, IndexOf(head, plain.pattern)) << where;
  EXPECT_EQ(fastWell.cells, well.cells) << where;
  (plain.pattern != nullptr ? outcomes.matches : outcomes.drops) += 1;
  if (fast.patternIndex >= 100) ++outcomes.lateMatches;
  return plain;
}

// Random wells, each with a random piece of one of the orientations.
void CompareOverRandomWells(const PatternRecord* head, const IndexChoice& index, const std::vector<Orientation>& orientations,
                            int wells, std::mt19937& random, Outcomes& outcomes, const std::string& list) {
  const PatternSet set(head, index.kind, index.tables);
  std::uniform_int_distribution<std::size_t> pick(0, orientations.size() - 1);
  WellView view;  // one view for all: each well differs from the last almost everywhere
  for (int trial = 0; trial < wells && !testing::Test::HasFailure(); ++trial) {
    Well well = test::RandomWell(random);
    const Orientation o = orientations[pick(random)];
    if (!PlacePiece(SpawnColumn(o), 1, o, well)) continue;
    ExpectSameChoice(head, set, o, well, view, outcomes, list + " trial " + std::to_string(trial));
  }
}

// Games played with the game matcher's choices, compared choice by choice.
void CompareThroughGames(const PatternRecord* head, const IndexChoice& index, std::uint32_t game, int pieces,
                         Outcomes& outcomes) {
  const PatternSet set(head, index.kind, index.tables);
  RandomGenerator random;
  random.Seed(game);
  Well well;
  ResetWell(well);
  WellView view;
  for (int piece = 0; piece < pieces && !testing::Test::HasFailure(); ++piece) {
    const Orientation o = RandomOrientation(RandomPieceType(random), random);
    if (!PlacePiece(SpawnColumn(o), 1, o, well)) break;
    const Placement plain =
        ExpectSameChoice(head, set, o, well, view, outcomes, "game " + std::to_string(game) + " piece " + std::to_string(piece));
    FixPieceCells(plain.column, plain.row, plain.orientation, well);
    RemoveRowsFilledBy(plain.row, plain.orientation, well);
  }
}

std::vector<Orientation> AllOrientations() {
  std::vector<Orientation> all;
  for (Orientation o = 1; o <= OrientationCount; ++o) all.push_back(o);
  return all;
}

// Every test runs with each index for every orientation, with the index
// chosen by size, which mixes both within one piece type, and with surface
// tables in front of every index (the workbench's choice puts them only in
// front of trees), which then answer wherever the columns under the
// patterns hold no overhang.
class FastMatcher : public testing::TestWithParam<IndexChoice> {};
INSTANTIATE_TEST_SUITE_P(EveryIndex, FastMatcher,
                         testing::Values(IndexChoice{IndexKind::BySize, SurfaceTables::ForTrees, "BySize"},
                                         IndexChoice{IndexKind::Bitsets, SurfaceTables::None, "Bitsets"},
                                         IndexChoice{IndexKind::Trees, SurfaceTables::None, "Trees"},
                                         IndexChoice{IndexKind::BySize, SurfaceTables::Everywhere, "Tables"}),
                         [](const testing::TestParamInfo<IndexChoice>& info) { return info.param.name; });

// Every decision, and the Well each choice leaves, is the game matcher's:
// lists of every size up to a few hundred, empty ones among them, with
// patterns that state next to nothing, patterns that state more cells than
// the index keys, unknown orientations and cell codes.
TEST_P(FastMatcher, DecidesAsTheGameMatcherOverRandomWellsAndLists) {
  std::mt19937 random(20240);
  Outcomes outcomes;
  for (int list = 0; list < 60; ++list) {
    const test::RandomPatternList patterns = test::MakeRandomPatternList(random, list % 10 == 0 ? 0 : 5 + list * 3);
    ASSERT_EQ(PatternSet(patterns.Head(), GetParam().kind, GetParam().tables).Size(), static_cast<int>(patterns.records.size()));
    CompareOverRandomWells(patterns.Head(), GetParam(), AllOrientations(), 300, random, outcomes, "list " + std::to_string(list));
  }
  // Both outcomes came up often enough for the comparison to mean something.
  EXPECT_GT(outcomes.matches, 2000);
  EXPECT_GT(outcomes.drops, 2000);
}

// Hundreds of patterns of one piece type, so that an orientation's index
// holds many words or branches widely and a match in a later column or orientation must
// beat one found earlier; copies of earlier records must never win.
TEST_P(FastMatcher, DecidesAsTheGameMatcherWithManyPatternsOfOneType) {
  std::mt19937 random(515);
  Outcomes outcomes;
  for (int list = 0; list < 10; ++list) {
    const PieceType type = static_cast<PieceType>(list % PieceTypeCount + 1);
    const test::RandomPatternList patterns = test::MakeCrowdedPatternList(random, type, 150 + 25 * list);
    std::vector<Orientation> orientations;
    for (Orientation o = 1; o <= OrientationCount; ++o)
      if (TypeOf(o) == type) orientations.push_back(o);
    CompareOverRandomWells(patterns.Head(), GetParam(), orientations, 200, random, outcomes, "list " + std::to_string(list));
  }
  EXPECT_GT(outcomes.matches, 1000);
  EXPECT_GT(outcomes.drops, 150);
  EXPECT_GT(outcomes.lateMatches, 400);
}

// Whole games: the Wells stay equal piece after piece, so the wells the
// comparison sees are the ones a game makes.
TEST_P(FastMatcher, DecidesAsTheGameMatcherThroughWholeGames) {
  std::mt19937 random(77);
  Outcomes outcomes;
  for (std::uint32_t game = 0; game < 40; ++game) {
    const test::RandomPatternList patterns = test::MakeRandomPatternList(random, 150);
    CompareThroughGames(patterns.Head(), GetParam(), game, 400, outcomes);
  }
  EXPECT_GT(outcomes.matches, 200);
}

// The shipped library, whose index holds every cell its patterns state. It
// has a pattern for every situation, so there are no straight drops; most
// decisions come from deep in the list.
TEST_P(FastMatcher, DecidesAsTheGameMatcherWithTheDefaultLibrary) {
  const test::RandomPatternList library = test::ShippedPatternList();
  ASSERT_GT(library.records.size(), 1000u);
  std::mt19937 random(4423);
  Outcomes wells;
  CompareOverRandomWells(library.Head(), GetParam(), AllOrientations(), 1500, random, wells, "default library");
  EXPECT_GT(wells.matches, 1000);
  EXPECT_GT(wells.lateMatches, 800);
  Outcomes games;
  for (std::uint32_t game = 1; game <= 2; ++game) CompareThroughGames(library.Head(), GetParam(), game, 300, games);
  EXPECT_GT(games.lateMatches, 400);
}

// Every `step`-th row-filling situation that fits, over every orientation,
// shift, set of rows and gap shape.
std::vector<workbench::Situation> RowFillingSituations(int step) {
  std::vector<workbench::Situation> all;
  int n = 0;
  for (Orientation o = 1; o <= OrientationCount; ++o)
    for (int gaps = workbench::AnyGaps; gaps < 81; ++gaps)
      for (int shift = -10; shift <= 10; ++shift)
        for (int rows = 1; rows < 16; ++rows) {
          workbench::Situation s{o, gaps};
          s.filledRows = rows;
          s.shift = shift;
          if (workbench::SituationSpace::RowsFit(s) && n++ % step == 0) all.push_back(s);
        }
  return all;
}

// Lists of the shapes the learner makes, for every kind of family: the
// situations (a sample of every `step`-th, so that the game matcher's side
// stays quick), with row-filling ones among them where the family has
// them, followed by every catch-all.
TEST_P(FastMatcher, DecidesAsTheGameMatcherWithLearnedListsOfEveryFamily) {
  const struct {
    workbench::Family family;
    int step;
  } families[] = {{{1, 2, 0, 0, 3, 3, false}, 3},
                  {{3, 3, 0, 0, 0, 0, false}, 7},
                  {{3, 3, 2, 2, 0, 0, false}, 90},
                  {{1, 1, 1, 1, 2, 2, false}, 20},
                  {{1, 2, 1, 2, 3, 3, true}, 8},
                  {{3, 3, 2, 2, 3, 3, true}, 15},
                  {{3, 3, 3, 3, 3, 3, true}, 25},
                  {{3, 3, 1, 2, 3, 3, false, true}, 60},
                  {{3, 3, 1, 2, 3, 3, false, true, true}, 60}};
  std::mt19937 random(1414);
  for (const auto& f : families) {
    const workbench::SituationSpace space(f.family);
    std::vector<workbench::Situation> list;
    const std::vector<workbench::Situation> all = space.All();
    for (std::size_t i = 0; i < all.size(); i += static_cast<std::size_t>(f.step)) list.push_back(all[i]);
    if (f.family.filledRows) {
      // Row-filling ones spread among the others, as ranking by value leaves them.
      const std::vector<workbench::Situation> filling = RowFillingSituations(7);
      for (std::size_t i = 0; i < filling.size(); ++i)
        list.insert(list.begin() + static_cast<long>(i * list.size() / filling.size()), filling[i]);
    }
    for (const workbench::Situation& s : workbench::CatchAlls()) list.push_back(s);
    test::RandomPatternList patterns;
    for (const workbench::Situation& s : list) patterns.Append(std::make_unique<PatternRecord>(space.Pattern(s)));
    const std::string name = "family " + std::to_string(f.family.nearHigher) + std::to_string(f.family.farHigher);
    if (GetParam().tables == SurfaceTables::Everywhere) {
      EXPECT_EQ(PatternSet(patterns.Head(), GetParam().kind, GetParam().tables).TableCount(), OrientationCount)
          << name << ": every orientation has a table in front, reading fewer columns where whole rows are many";
    }
    Outcomes outcomes;
    CompareOverRandomWells(patterns.Head(), GetParam(), AllOrientations(), 400, random, outcomes, name);
    for (std::uint32_t game = 1; game <= 2; ++game) CompareThroughGames(patterns.Head(), GetParam(), game, 200, outcomes);
    EXPECT_GT(outcomes.matches, 300) << name;
    EXPECT_EQ(outcomes.drops, 0) << name << ": the catch-alls place every piece";
    EXPECT_GT(outcomes.lateMatches, 100) << name;
  }
}

// One orientation with every situation of a large family, more than the
// bitsets take, after a sample of the other orientations of its type, so
// that chosen by size the type has both indexes and a tree's match must
// lose to an earlier one from a bitset. `fillers` patterns of another type
// come first, so that the family's list places can pass what a tree's
// lead table holds exactly.
void CompareLongAndShortOrientations(const IndexChoice& kind, int fillers) {
  const workbench::SituationSpace space({3, 3, 1, 2, 3, 3, false, true});
  const Orientation crowded = 7;
  std::vector<workbench::Situation> sampled, all;
  std::size_t index = 0;
  for (const workbench::Situation& s : space.All()) {
    if (s.orientation == crowded) all.push_back(s);
    else if (TypeOf(s.orientation) == TypeOf(crowded) && index++ % 10 == 0) sampled.push_back(s);
  }
  ASSERT_GT(all.size(), PatternSet::MostForBitsets);
  ASSERT_FALSE(sampled.empty());
  test::RandomPatternList patterns;
  for (int i = 0; i < fillers; ++i) {
    auto filler = std::make_unique<PatternRecord>();
    filler->orientation = 19;
    filler->cells.fill(CellAny);
    patterns.Append(std::move(filler));
  }
  for (const auto* part : {&sampled, &all})
    for (const workbench::Situation& s : *part) patterns.Append(std::make_unique<PatternRecord>(space.Pattern(s)));
  for (const workbench::Situation& s : workbench::CatchAlls())
    patterns.Append(std::make_unique<PatternRecord>(space.Pattern(s)));
  std::vector<Orientation> sameType;
  for (Orientation o = 1; o <= OrientationCount; ++o)
    if (TypeOf(o) == TypeOf(crowded)) sameType.push_back(o);
  std::mt19937 random(99);
  Outcomes outcomes;
  CompareOverRandomWells(patterns.Head(), kind, sameType, 300, random, outcomes, "crowded orientation");
  for (std::uint32_t game = 1; game <= 2; ++game) CompareThroughGames(patterns.Head(), kind, game, 150, outcomes);
  EXPECT_GT(outcomes.matches, 300);
  EXPECT_GT(outcomes.lateMatches, 100);
}

TEST_P(FastMatcher, DecidesAsTheGameMatcherWithLongAndShortOrientationsOfOneType) {
  CompareLongAndShortOrientations(GetParam(), 0);
}

TEST_P(FastMatcher, DecidesAsTheGameMatcherWhenListPlacesPassSixteenBits) {
  CompareLongAndShortOrientations(GetParam(), 70'000);
}

}  // namespace
}  // namespace briko
