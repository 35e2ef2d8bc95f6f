/*
 * Checks the tools that explain how games are lost: telling catch-all patterns from others,
 * picking the shortest games, recovering a game's last placements and counting its fallback
 * decisions. The game tests first play with PlayGame, then ask the analysis function about the
 * same seeds and limits and compare the two. That works because a seed with the same pattern set
 * and piece limit gives the same game again.
 */
#include "workbench/game_losses.h"

#include <gtest/gtest.h>

#include "board/movement.h"
#include "tests/workbench/workbench_run.h"
#include "workbench/baseline_library.h"
#include "workbench/learned_list.h"

namespace briko {
namespace {

using namespace workbench;
using test::Linked;

// The catch-alls are appended after all the ordinary situations, so a record's place alone gives
// the expected answer: true from index `situations` on, false before it.
TEST(SeesOnlyPieceColumns, FindsExactlyTheCatchAllsOfALearnedList) {
  const SituationSpace space(Family{});
  std::vector<Situation> list = space.All();
  const std::size_t situations = list.size();
  const std::vector<Situation> catchAlls = CatchAlls();
  list.insert(list.end(), catchAlls.begin(), catchAlls.end());
  const std::vector<PatternFileRecord> records = ListRecords(space, list);
  ASSERT_EQ(records.size(), list.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    PatternRecord pattern;
    PatternFromFileRecord(records[i], pattern);
    EXPECT_EQ(SeesOnlyPieceColumns(pattern), i >= situations) << "place " << i << ", orientation "
                                                              << int(pattern.orientation);
  }
}

struct ColumnsCase {
  const char* name;
  Orientation orientation;
  int column, row;  // a cell the pattern states, or column 0 for none
  std::uint8_t code;
  bool onlyPieceColumns;
};

// Each record states at most one cell, so that cell alone decides the answer. One in column 5 or 6
// keeps it true even at row 10, while one in column 4 or 7 already makes it false.
TEST(SeesOnlyPieceColumns, LooksAtEveryColumnBesideThePiece) {
  // Orientation 19 is the square in shape columns 2 and 3: pattern columns 5 and 6.
  const ColumnsCase cases[] = {
      {"the piece alone", 19, 0, 0, CellAny, true},
      {"a block under the piece", 19, 5, 6, CellBlock, true},
      {"the row far below the piece", 19, 6, 10, CellEmpty, true},
      {"the cell right beside it", 19, 7, 5, CellBlock, false},
      {"the cell left of it", 19, 4, 6, CellEmpty, false},
      {"the pattern's first column", 19, 1, 1, CellWall, false},
      {"its last column", 19, 10, 10, CellEmpty, false},
      {"an empty record", 0, 0, 0, CellAny, false},
  };
  for (const ColumnsCase& c : cases) {
    SCOPED_TRACE(c.name);
    PatternRecord pattern;
    pattern.orientation = c.orientation;
    pattern.cells.fill(CellAny);
    // Column 0 leaves every cell at CellAny. The first case is then true, while the last, with the
    // same cells, is false because of its orientation 0.
    if (c.column != 0) pattern.Cell(c.column, c.row) = c.code;
    EXPECT_EQ(SeesOnlyPieceColumns(pattern), c.onlyPieceColumns);
  }
}

TEST(ShortestGames, FewestPiecesThenFewestRowsThenTheEarliest) {
  std::vector<GameResult> results(6);
  const long pieces[] = {50, 20, 20, 90, 20, 10};
  const long rows[] = {5, 8, 3, 1, 3, 0};
  for (std::size_t i = 0; i < results.size(); ++i) {
    results[i].pieces = pieces[i];
    results[i].rows = rows[i];
  }
  // Game 5 leads with 10 pieces. Games 1, 2 and 4 tie at 20, where 3 rows come before 8, and the
  // tie of 2 and 4 goes to the lower index.
  EXPECT_EQ(ShortestGames(results, 4), (std::vector<std::size_t>{5, 2, 4, 1}));
  // Asking for more games than there are gives all six, not an error.
  EXPECT_EQ(ShortestGames(results, 10).size(), 6u);
  EXPECT_EQ(ShortestGames(results, 0), std::vector<std::size_t>{});
}

TEST(LastPlacements, EachLeadsToTheNextAndTheLastToTheGamesEnd) {
  const std::vector<PatternRecord> list = Linked(BaselineLibrary());
  const PatternSet set(list.data());
  for (std::uint32_t seed : {45u, 46u, 47u}) {
    SCOPED_TRACE(seed);
    const GameResult game = PlayGame(set, {seed, nullptr}, 100'000);
    // With six pieces or more, the five placements asked for are a true tail of the game and not
    // the whole of it.
    ASSERT_GE(game.pieces, 6);
    const std::vector<LastPlacement> last = LastPlacements(set, {seed, nullptr}, 100'000, 5);
    ASSERT_EQ(last.size(), 5u);
    for (std::size_t i = 0; i < last.size(); ++i) {
      // Pieces are numbered from 1: in a game of 100 pieces, the five entries are pieces 96 to
      // 100.
      EXPECT_EQ(last[i].piece, game.pieces - 4 + static_cast<long>(i));
      // The saved well is the one before the piece enters, so it may hold no cell of a moving
      // piece.
      Well well = last[i].before;
      for (int column = 1; column <= 10; ++column)
        for (int row = 1; row <= 20; ++row) EXPECT_NE(well(column, row), CellPiece);
      const Placement& p = last[i].placement;
      FixPieceCells(p.column, p.row, p.orientation, well);
      RemoveRowsFilledBy(p.row, p.orientation, well);
      // Replaying a placement on its own well must give the next entry's well; for the last entry,
      // the well the whole game ended with.
      EXPECT_EQ(well.cells, i + 1 < last.size() ? last[i + 1].before.cells : game.well.cells);
    }
    EXPECT_TRUE(LastPlacements(set, {seed, nullptr}, 100'000, 0).empty());
  }
}

TEST(CountFallbacks, CountsTheCatchAllsAndStraightDropsOfEveryGame) {
  // The baseline (patterns of the cells under the piece only) without the
  // vertical bar's patterns: a bar the lying bar's patterns cannot place
  // falls straight.
  std::vector<PatternRecord> records;
  for (const PatternRecord& record : BaselineLibrary())
    if (record.orientation != 2) records.push_back(record);
  const std::vector<PatternRecord> list = Linked(records);
  const PatternSet set(list.data());
  std::vector<bool> onlyPieceColumns;
  // The flags go by place in the list, the same index that game.decisions uses, so the two must be
  // built from one list in one order.
  for (const PatternRecord& record : list) onlyPieceColumns.push_back(SeesOnlyPieceColumns(record));

  std::vector<GameSource> sources;
  long straight = 0, byCatchAlls = 0;
  for (std::uint32_t seed = 40; seed < 60; ++seed) {
    sources.push_back({seed, nullptr});
    const GameResult game = PlayGame(set, sources.back(), 100'000);
    straight += game.straightDrops;
    for (std::size_t i = 0; i < game.decisions.size(); ++i)
      if (onlyPieceColumns[i]) byCatchAlls += game.decisions[i];
  }
  // Without at least one fallback of each kind, the comparisons below would hold even for a
  // function that counts nothing.
  ASSERT_GT(straight, 0);
  ASSERT_GT(byCatchAlls, 0);

  const Fallbacks counts = CountFallbacks(set, onlyPieceColumns, sources, 100'000, 3);
  long countedStraight = 0, countedCatchAll = 0;
  for (int o = 1; o <= OrientationCount; ++o)
    for (int column = 1; column <= 10; ++column) {
      // Both tables are indexed from 1 by orientation and by column.
      const long drops = counts.straightDrop[static_cast<std::size_t>(o)][static_cast<std::size_t>(column)];
      countedStraight += drops;
      countedCatchAll += counts.catchAll[static_cast<std::size_t>(o)][static_cast<std::size_t>(column)];
      // A straight drop falls from the entry column.
      const auto entered = static_cast<Orientation>(o);
      // The spawn column is a placement's column, not that of the piece's leftmost cell, so it is
      // converted before it is compared with the table's column.
      if (column != LeftmostColumn(Placement{SpawnColumn(entered), 1, entered, nullptr})) {
        EXPECT_EQ(drops, 0) << o;
      }
    }
  // The sums cover columns 1 to 10 only, so a decision filed under index 0 would be missing here
  // and fail the test.
  EXPECT_EQ(countedStraight, straight);
  EXPECT_EQ(countedCatchAll, byCatchAlls);
}

}  // namespace
}  // namespace briko
