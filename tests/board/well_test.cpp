/*
 * Pins the byte layout of Well and the contents ResetWell gives it, both through coordinates that
 * start at -5, not 0.
 */
#include "board/well.h"

#include <gtest/gtest.h>

namespace briko {
namespace {

TEST(Well, CoversColumnsMinusFiveToFourteenAndRowsMinusFiveToTwentyFour) {
  EXPECT_EQ(Well::ColumnCount, 20);
  EXPECT_EQ(Well::RowCount, 30);
  EXPECT_EQ(sizeof(Well), 600u);
  // Column after column: the next row is the next byte.
  EXPECT_EQ(Well::Index(-5, -5), 0);
  EXPECT_EQ(Well::Index(-5, -4), 1);
  // One column on is 30 bytes on, so the last cell is 19 * 30 + 29 = 599.
  EXPECT_EQ(Well::Index(-4, -5), 30);
  EXPECT_EQ(Well::Index(14, 24), 599);
}

TEST(ResetWell, EmptiesThePlayfieldAndWallsEverythingElse) {
  Well well;
  // A value ResetWell must leave nowhere, so any cell it skipped fails below.
  well.cells.fill(CellBlock);
  ResetWell(well);
  for (int column = Well::FirstColumn; column <= Well::LastColumn; ++column) {
    for (int row = Well::FirstRow; row <= Well::LastRow; ++row) {
      const bool playfield = column >= 1 && column <= 10 && row >= 1 && row <= 20;
      EXPECT_EQ(well(column, row), playfield ? CellEmpty : CellWall) << column << ", " << row;
    }
  }
}

}  // namespace
}  // namespace briko
