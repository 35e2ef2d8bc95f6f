/*
 * Runs the indexed matcher and the plain list matcher on two copies of one well and demands the
 * same pattern, column, row and resulting cells. The first test draws random wells and lists of
 * many lengths; the second plays games onward, so each well grows out of earlier decisions. In
 * both, the piece has to stand at its spawn position before either matcher is called, and fixed
 * seeds make a failure repeatable.
 */
#include "tools/patterns/fast_matcher.h"

#include <gtest/gtest.h>

#include "board/movement.h"
#include "board/random_piece.h"
#include "tests/workbench/random_wells.h"

namespace briko {
namespace {

using workbench::IndexedPlacement;
using workbench::PatternSet;

// Compares addresses, not contents, so of two equal records it finds the very one chosen. A null
// pattern, the mark of a drop without a match, gives -1, which the indexed matcher must report
// too.
int IndexOf(const PatternRecord* head, const PatternRecord* pattern) {
  int index = 0;
  for (const PatternRecord* p = head; p != nullptr; p = p->next, ++index)
    if (p == pattern) return index;
  return -1;
}

// Every decision, and the Well each choice leaves, is the game matcher's.
TEST(FastMatcher, DecidesAsTheGameMatcherOverRandomWellsAndLists) {
  std::mt19937 random(20240);
  int matches = 0;
  int drops = 0;
  for (int list = 0; list < 60; ++list) {
    // Lists 0, 10, 20 and so on ask for no patterns, the case where nothing can match; the others
    // ask for 8 (list 1) up to 182 (list 59).
    const test::RandomPatternList patterns = test::MakeRandomPatternList(random, list % 10 == 0 ? 0 : 5 + list * 3);
    const PatternSet set(patterns.Head());
    ASSERT_EQ(set.Size(), static_cast<int>(patterns.records.size()));
    for (int trial = 0; trial < 300; ++trial) {
      Well well = test::RandomWell(random);
      const Orientation o = static_cast<Orientation>(std::uniform_int_distribution<int>(1, 19)(random));
      if (!PlacePiece(SpawnColumn(o), 1, o, well)) continue;
      // The copy is taken after the piece is placed and before either choice, because choosing
      // changes the well it is given.
      Well fastWell = well;
      const Placement plain = ChoosePlacement(patterns.Head(), o, well);
      const IndexedPlacement fast = set.ChoosePlacement(o, fastWell);
      ASSERT_EQ(fast.placement.pattern, plain.pattern) << "list " << list << " trial " << trial;
      ASSERT_EQ(fast.placement.column, plain.column) << "list " << list << " trial " << trial;
      ASSERT_EQ(fast.placement.row, plain.row) << "list " << list << " trial " << trial;
      ASSERT_EQ(fast.placement.orientation, plain.orientation);
      ASSERT_EQ(fast.patternIndex, IndexOf(patterns.Head(), plain.pattern));
      ASSERT_EQ(fastWell.cells, well.cells);
      (plain.pattern != nullptr ? matches : drops) += 1;
    }
  }
  // Both outcomes came up often enough for the comparison to mean something.
  EXPECT_GT(matches, 2000);
  EXPECT_GT(drops, 2000);
}

// Whole games: the Wells stay equal piece after piece, so the wells the
// comparison sees are the ones a game makes.
TEST(FastMatcher, DecidesAsTheGameMatcherThroughWholeGames) {
  std::mt19937 random(77);
  for (int game = 0; game < 40; ++game) {
    const test::RandomPatternList patterns = test::MakeRandomPatternList(random, 150);
    const PatternSet set(patterns.Head());
    RandomGenerator pieces;
    pieces.Seed(static_cast<std::uint32_t>(game));
    Well well;
    ResetWell(well);
    for (int piece = 0; piece < 400; ++piece) {
      const Orientation o = RandomOrientation(RandomPieceType(pieces), pieces);
      if (!PlacePiece(SpawnColumn(o), 1, o, well)) break;
      Well fastWell = well;
      const Placement plain = ChoosePlacement(patterns.Head(), o, well);
      const IndexedPlacement fast = set.ChoosePlacement(o, fastWell);
      ASSERT_EQ(fast.placement.pattern, plain.pattern) << "game " << game << " piece " << piece;
      ASSERT_EQ(fast.placement.column, plain.column);
      ASSERT_EQ(fast.placement.row, plain.row);
      ASSERT_EQ(fastWell.cells, well.cells);
      // Fixing waits until the cells are compared, and full rows go only after the piece's cells
      // are fixed, since they may complete those rows.
      FixPieceCells(plain.column, plain.row, plain.orientation, well);
      RemoveFullRows(well);
    }
  }
}

}  // namespace
}  // namespace briko
