#include "board/well.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/pc.h"

namespace briko {
namespace {

TEST(Well, CoversColumnsMinusFiveToFourteenAndRowsMinusFiveToTwentyFour) {
  EXPECT_EQ(Well::ColumnCount, 20);
  EXPECT_EQ(Well::RowCount, 30);
  EXPECT_EQ(sizeof(Well), 600u);
  // Column after column: the next row is the next byte.
  EXPECT_EQ(Well::Index(-5, -5), 0);
  EXPECT_EQ(Well::Index(-5, -4), 1);
  EXPECT_EQ(Well::Index(-4, -5), 30);
  EXPECT_EQ(Well::Index(14, 24), 599);
}

TEST(ResetWell, EmptiesThePlayfieldAndWallsEverythingElse) {
  Well well;
  well.cells.fill(CellBlock);
  ResetWell(well);
  for (int column = Well::FirstColumn; column <= Well::LastColumn; ++column) {
    for (int row = Well::FirstRow; row <= Well::LastRow; ++row) {
      const bool playfield = column >= 1 && column <= 10 && row >= 1 && row <= 20;
      EXPECT_EQ(well(column, row), playfield ? CellEmpty : CellWall) << column << ", " << row;
    }
  }
}

class DrawWellTest : public ::testing::Test {
 protected:
  static constexpr std::uint8_t Background = 0xEE;

  void SetUp() override {
    std::memset(pc::ScreenMemory(), Background, pc::ScreenBytes);
    ResetWell(well);
  }
  void TearDown() override {
    ColourSet = 0;
    WellOffsetX = 0;
  }

  static std::uint8_t Pixel(int x, int y) { return pc::ScreenMemory()[y * pc::ScreenWidth + x]; }

  // Every pixel of the square has the colour, and the pixels around it do not.
  static void ExpectSquare(int x1, int y1, int colour) {
    for (int x = x1; x <= x1 + 4; ++x)
      for (int y = y1; y <= y1 + 4; ++y) ASSERT_EQ(Pixel(x, y), colour) << x << ", " << y;
    EXPECT_EQ(Pixel(x1 + 5, y1), Background);
    EXPECT_EQ(Pixel(x1, y1 + 5), Background);
  }

  Well well;
};

TEST_F(DrawWellTest, DrawsSquaresSixPixelsApartAtBothOffsets) {
  for (std::int16_t offset : {0, 64}) {
    SetUp();
    WellOffsetX = offset;
    ColourSet = 1;
    well(3, 20) = CellBlock;
    DrawWell(well);

    ExpectSquare(36 + offset, 51, 250);   // column 0, row 1: left wall
    ExpectSquare(42 + offset, 51, 24);    // column 1, row 1: empty
    ExpectSquare(54 + offset, 165, 251);  // column 3, row 20: block
    ExpectSquare(102 + offset, 51, 250);  // column 11, row 1: right wall
    ExpectSquare(42 + offset, 171, 250);  // column 1, row 21: floor
    ExpectSquare(102 + offset, 171, 250); // column 11, row 21: corner

    // Nothing outside x 36 to 106, y 51 to 175 (moved by the offset): not
    // the row above the playfield, nor any other margin.
    int changed = 0;
    for (int y = 0; y < pc::ScreenHeight; ++y)
      for (int x = 0; x < pc::ScreenWidth; ++x) {
        const bool inside = x >= 36 + offset && x <= 106 + offset && y >= 51 && y <= 175;
        if (Pixel(x, y) != Background) {
          ++changed;
          EXPECT_TRUE(inside) << x << ", " << y;
        }
      }
    EXPECT_EQ(changed, 12 * 21 * 25) << "offset " << offset;
  }
}

TEST_F(DrawWellTest, OffsetSixtyFourPutsTheCornerSquaresWhereExpected) {
  WellOffsetX = 64;
  DrawWell(well);
  ExpectSquare(100, 51, 250);
  ExpectSquare(166, 171, 250);
  EXPECT_EQ(Pixel(99, 51), Background);
  EXPECT_EQ(Pixel(100, 50), Background);
}

TEST_F(DrawWellTest, PieceCellsAreColour249OnEveryScreen) {
  well(1, 1) = CellPiece;
  for (std::uint8_t set = 0; set <= 2; ++set) {
    ColourSet = set;
    DrawWell(well);
    ExpectSquare(42, 51, 249);
  }
}

TEST(CellColour, OnlyDebugModeShowsSolidDifferently) {
  for (int code = 0; code < CellCodeCount; ++code) {
    EXPECT_EQ(CellColour[0][code], CellColour[1][code]);
    if (code != CellSolid) {
      EXPECT_EQ(CellColour[2][code], CellColour[0][code]);
    }
  }
  EXPECT_EQ(CellColour[0][CellSolid], 248);
  EXPECT_EQ(CellColour[2][CellSolid], 55);
}

}  // namespace
}  // namespace briko
