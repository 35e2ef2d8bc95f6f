/*
 * Draws patterns into the screen memory of a headless machine and compares the result pixel by
 * pixel. Each test starts from a screen filled with one background value, calls DrawPattern, and
 * hands the place, the cell size and the expected cell codes to ExpectCells. That helper looks the
 * colours up in the current ColourSet, so the set must be the same while drawing and while
 * checking.
 */
#include "patterns/draw_pattern.h"

#include <gtest/gtest.h>

#include <cstring>

#include "board/well.h"
#include "mouse/mouse.h"
#include "platform/pc/pc.h"
#include "tests/support/headless.h"
#include "tests/support/well_picture.h"

namespace briko {
namespace {

// Must differ from every cell colour, or a cell left undrawn could pass as drawn.
constexpr std::uint8_t Background = 0xEE;

class DrawPatternTest : public ::testing::Test {
 protected:
  // Also called in the middle of a test, to wipe the last picture before the next one.
  void SetUp() override {
    test::UseHeadlessMachine();
    std::memset(pc::ScreenMemory(), Background, pc::ScreenBytes);
  }
  // ColourSet is global, and the tests that don't set it expect set 0.
  void TearDown() override { ColourSet = 0; }

  static std::uint8_t Pixel(int x, int y) { return pc::ScreenMemory()[y * pc::ScreenWidth + x]; }

  // Every cell (c, r) is a cellWidth by cellHeight rectangle in the colour of
  // code(c, r), and nothing outside the picture changed.
  template <typename Code>
  static void ExpectCells(int x, int y, int cellWidth, int cellHeight, Code code) {
    // Cell (c, r) counts from 1, so its left edge is x + (c - 1) * cellWidth. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c)
        for (int px = x + (c - 1) * cellWidth; px < x + c * cellWidth; ++px)
          for (int py = y + (r - 1) * cellHeight; py < y + r * cellHeight; ++py)
            ASSERT_EQ(Pixel(px, py), CellColour[ColourSet][code(c, r)]) << "cell " << c << ", " << r;
    // The second pass covers the whole screen, so a picture one pixel too wide or too high fails
    // here even if all its cells are right.
    for (int py = 0; py < pc::ScreenHeight; ++py)
      for (int px = 0; px < pc::ScreenWidth; ++px) {
        const bool inside = px >= x && px < x + 10 * cellWidth && py >= y && py < y + 10 * cellHeight;
        if (!inside) {
          ASSERT_EQ(Pixel(px, py), Background) << px << ", " << py;
        }
      }
  }
};

// Every code somewhere, and no two neighbours alike.
PatternRecord Mosaic() {
  PatternRecord pattern;
  // Any orientation but 0 will do: 0 marks an empty record, whose cells are not looked at.
  pattern.orientation = 19;
  // A step right adds 1 to the sum and a step down adds 2, so the code changes across every cell
  // edge and a shifted or transposed picture shows up.
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 10; ++r) pattern.Cell(c, r) = static_cast<std::uint8_t>((c + 2 * r) % CellCodeCount);
  return pattern;
}

TEST_F(DrawPatternTest, DebugModeCellsAreSevenByFivePixels) {
  ColourSet = 2;
  const PatternRecord pattern = Mosaic();
  DrawPattern(&pattern, 231, 72, false, 7, 5);
  ExpectCells(231, 72, 7, 5, [&](int c, int r) { return pattern.Cell(c, r); });
  // Cell (10, 1) is x 294 to 300, y 72 to 76; the picture ends at (300, 121).
  EXPECT_EQ(Pixel(294, 72), CellColour[2][pattern.Cell(10, 1)]);
  // Width and height differ on purpose: swapped, the picture would end at (280, 141) instead of
  // (300, 121).
  EXPECT_EQ(Pixel(300, 76), CellColour[2][pattern.Cell(10, 1)]);
  EXPECT_EQ(Pixel(300, 121), CellColour[2][pattern.Cell(10, 10)]);
  EXPECT_EQ(Pixel(301, 121), Background);
}

TEST_F(DrawPatternTest, BrowserCellsAreTwoByTwoAndThePointerComesBack) {
  Mouse.Init(1, 1);
  ASSERT_TRUE(Mouse.Installed);
  Mouse.ShowPointer();
  const PatternRecord pattern = Mosaic();
  DrawPattern(&pattern, 284, 45, true, 2, 2);
  ExpectCells(284, 45, 2, 2, [&](int c, int r) { return pattern.Cell(c, r); });
  // Checks both the flag that Mouse keeps and the pointer of the machine, which must agree after
  // the drawing.
  EXPECT_TRUE(Mouse.PointerShown);
  EXPECT_TRUE(pc::PointerVisible());

  // Without hidePointer the pointer is left alone.
  Mouse.HidePointer();
  // The pointer starts hidden here, so a draw that showed it unasked would be noticed.
  DrawPattern(&pattern, 0, 0, false, 2, 2);
  EXPECT_FALSE(Mouse.PointerShown);
  Mouse.Done();
}

TEST_F(DrawPatternTest, NoneAndEmptyRecordsAreDrawnAllInTheColourOfAny) {
  const auto any = [](int, int) { return CellAny; };
  for (std::uint8_t set = 0; set <= 2; ++set) {
    ColourSet = set;
    // The picture from the previous colour set would otherwise count as changed pixels outside the
    // new one.
    SetUp();
    DrawPattern(nullptr, 231, 72, false, 7, 5);
    ExpectCells(231, 72, 7, 5, any);

    // Keeps the mosaic's cells under orientation 0, so the test fails if they are drawn after all.
    PatternRecord empty = Mosaic();
    empty.orientation = 0;
    SetUp();
    DrawPattern(&empty, 10, 20, false, 2, 2);
    ExpectCells(10, 20, 2, 2, any);
  }
}

TEST_F(DrawPatternTest, UnknownCellCodesAreDrawnInTheColourOfAny) {
  PatternRecord pattern = test::PresetPattern(19);
  pattern.orientation = 42;  // still a pattern: drawn cell by cell
  pattern.Cell(1, 1) = 6;
  pattern.Cell(2, 1) = 255;
  DrawPattern(&pattern, 0, 0, false, 2, 2);
  // Expects codes below CellCodeCount in their own colour and the two unknown ones, 6 and 255, in
  // that of CellAny.
  ExpectCells(0, 0, 2, 2, [&](int c, int r) {
    return pattern.Cell(c, r) < CellCodeCount ? pattern.Cell(c, r) : std::uint8_t{CellAny};
  });
  EXPECT_EQ(Pixel(0, 0), CellColour[0][CellAny]);
  // Cell (5, 5) starts at (5 - 1) * 2 = 8 both ways.
  EXPECT_EQ(Pixel(8, 8), CellColour[0][CellPiece]);  // cell (5, 5) of the square
}

}  // namespace
}  // namespace briko
