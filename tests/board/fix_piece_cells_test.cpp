#include <gtest/gtest.h>

#include <random>

#include "board/movement.h"
#include "board/well_drawing.h"
#include "patterns/matcher.h"
#include "tests/support/headless.h"
#include "tests/support/random_wells.h"

namespace briko {
namespace {

// A game nobody watches skips the fall: the Well ends the same as after the
// shown fall and the fix, for
// matched pieces (in another orientation too) and straight drops alike.
TEST(FixPieceCells, LeavesTheWellThatTheShownFallAndFixLeave) {
  test::UseHeadlessMachine();
  std::mt19937 random(5);
  int matched = 0;
  int dropped = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const test::RandomPatternList patterns = test::MakeRandomPatternList(random, 10);
    Well shown = test::RandomWell(random);
    const auto o = static_cast<Orientation>(std::uniform_int_distribution<int>(1, 19)(random));
    if (!PlacePiece(SpawnColumn(o), 1, o, shown)) continue;
    const Placement placement = ChoosePlacement(patterns.Head(), o, shown);
    Well skipped = shown;
    AnimateFall(placement.column, 1, placement.row, placement.orientation, shown);
    FixPieceCells(placement.column, placement.row, placement.orientation, shown);
    FixPieceCells(placement.column, placement.row, placement.orientation, skipped);
    ASSERT_EQ(skipped.cells, shown.cells) << "trial " << trial;
    (placement.pattern != nullptr ? matched : dropped) += 1;
  }
  EXPECT_GT(matched, 300);
  EXPECT_GT(dropped, 300);
}

}  // namespace
}  // namespace briko
