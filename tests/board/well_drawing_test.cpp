#include "board/well_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "board/movement.h"
#include "platform/pc/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/pc/pc.h"
#include "tests/support/headless.h"
#include "tests/support/well_picture.h"

namespace briko {
namespace {

using test::PlayfieldPicture;

Well EmptyWell() {
  Well well;
  ResetWell(well);
  return well;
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

// Keeps the headless virtual clock and notes, at every wait, the screen and
// which rows of one well column it shows in the piece's colour.
class FrameRecorder final : public Backend {
 public:
  explicit FrameRecorder(int column) : column_(column) {}

  std::uint64_t NowUs() override { return clock_->NowUs(); }
  void WaitUntilUs(std::uint64_t deadlineUs) override {
    std::vector<int> pieceRows;
    for (int row = 1; row <= 20; ++row)
      if (pc::ScreenMemory()[(45 + 6 * row) * pc::ScreenWidth + 36 + 6 * column_] == CellColour[0][CellPiece])
        pieceRows.push_back(row);
    frames.push_back(pieceRows);
    screens.emplace_back(pc::ScreenMemory(), pc::ScreenMemory() + pc::ScreenBytes);
    clock_->WaitUntilUs(deadlineUs);
  }
  std::uint32_t TimeOfDayMs() override { return clock_->TimeOfDayMs(); }
  MouseSample PollMouse() override { return {}; }
  void KeyTest() override {}
  void WaitForKey() override { FAIL() << "no key is wanted"; }

  std::vector<std::vector<int>> frames;
  std::vector<std::vector<std::uint8_t>> screens;

 private:
  int column_;
  std::unique_ptr<Backend> clock_ = MakeHeadlessBackend({});
};

TEST(AnimateFall, ShowsOneFrameARowTenMillisecondsApart) {
  auto recorder = std::make_unique<FrameRecorder>(5);
  FrameRecorder& frames = *recorder;
  InstallBackend(std::move(recorder));

  // A straight drop: the entry marks are still there on the first frame.
  Well well = EmptyWell();
  ASSERT_TRUE(PlacePiece(5, 1, 19, well));
  DrawWell(well);
  const std::uint64_t start = pc::NowUs();
  AnimateFall(5, 1, 19, 19, well);

  EXPECT_EQ(pc::NowUs() - start, 19u * 10'000u);
  ASSERT_EQ(frames.frames.size(), 19u);
  for (int row = 1; row <= 19; ++row)
    EXPECT_EQ(frames.frames[row - 1], (std::vector<int>{row, row + 1})) << "frame " << row;
  EXPECT_EQ(well.cells, EmptyWell().cells);

  frames.frames.clear();
  AnimateFall(5, 3, 2, 19, well);
  EXPECT_TRUE(frames.frames.empty());
  EXPECT_EQ(pc::NowUs() - start, 19u * 10'000u);
}

// Each frame is the whole Well drawn with the piece marked at its row, also
// where the piece passes blocks and its entry marks stand elsewhere.
TEST(AnimateFall, EveryFrameIsTheWellDrawnWithThePieceInIt) {
  auto recorder = std::make_unique<FrameRecorder>(1);
  FrameRecorder& frames = *recorder;
  InstallBackend(std::move(recorder));
  std::memset(pc::ScreenMemory(), 0xEE, pc::ScreenBytes);
  WellOffsetX = 64;
  ColourSet = 1;

  const Orientation o = 4;
  Well well = test::WellFromPicture({"##....####", "###..#####", "###...####"});
  ASSERT_TRUE(PlacePiece(SpawnColumn(o), 1, o, well));
  DrawWell(well);
  const int column = 2;
  int lastRow = 1;
  while (!PieceLands(column, lastRow, o, well)) ++lastRow;
  ASSERT_GT(lastRow, 10);
  const Well before = well;
  AnimateFall(column, 1, lastRow, o, well);

  ASSERT_EQ(frames.screens.size(), static_cast<std::size_t>(lastRow));
  Well shown = before;
  for (int row = 1; row <= lastRow; ++row) {
    static_cast<void>(PlacePiece(column, row, o, shown));
    DrawWell(shown);
    ErasePiece(column, row, o, shown);
    EXPECT_TRUE(std::equal(frames.screens[row - 1].begin(), frames.screens[row - 1].end(), pc::ScreenMemory()))
        << "frame " << row;
  }
  EXPECT_EQ(well.cells, shown.cells);
  WellOffsetX = 0;
  ColourSet = 0;
}

}  // namespace
}  // namespace briko
