// Debug mode run end to end: the real program, headless, with input scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/movement.h"
#include "board/random_piece.h"
#include "board/well_drawing.h"
#include "patterns/matcher.h"
#include "platform/services/services.h"
#include "tests/modes/mode_fixtures.h"
#include "tests/modes/screen_reading.h"
#include "tests/support/headless.h"

namespace briko::test {
namespace {

using Rows = std::vector<std::string>;

constexpr int Seed = 21;
const std::map<std::string, std::string> SeedSetting = {{"BRIKO_SEED", std::to_string(Seed)}};

int BlocksIn(const Rows& rows) {
  int count = 0;
  for (const std::string& row : rows) count += static_cast<int>(std::count(row.begin(), row.end(), '#'));
  return count;
}

std::string Repeat(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

bool SameScreen(const ScreenDump& a, const ScreenDump& b) {
  return std::equal(a.bytes.begin(), a.bytes.begin() + 64000, b.bytes.begin());
}

TEST(DebugMode, ClicksOutsideTheTwoAreasAreIgnored) {
  GameDir game;
  UsePatternFile(game, {});
  const std::string ignored =
      "click 178 150\nclick 263 150\n"                 // the left and right bounds
      "click 200 145\nclick 200 190\n"                 // the top bound of one, the bottom of the other
      "click 200 162\nclick 200 166\nclick 200 170\n"  // the band between the areas
      "rawclick 357 150\n"                             // halves to 178
      "click 60 100\n";                                // on the well
  RunResult run = game.Run(ToDebugMode + "sync\ndump first.dump\n" + ignored + "dump ignored.dump\n" +
                               "rawclick 358 150\ndump second.dump\nclick 200 180\n" + ExitFromMenu,
                           SeedSetting);
  ASSERT_EQ(run.exitCode, 0) << run.err << " (the leave area returns to the menu)";
  ScreenDump first = game.Dump("first.dump"), after = game.Dump("ignored.dump"), second = game.Dump("second.dump");
  ASSERT_TRUE(first.Valid() && after.Valid() && second.Valid());

  const Rows well = WellOnScreen(first, 0);
  EXPECT_EQ(BlocksIn(well), 4);
  EXPECT_EQ(BlocksIn(Rows(well.begin(), well.begin() + 16)), 0) << "the piece has landed";
  EXPECT_EQ(first.Count(231, 72, 300, 121, 7), 70 * 50) << "no pattern decided: colour 7 only";
  EXPECT_EQ(RowCountOnScreen(first, game.Path()), "0000  ");

  EXPECT_TRUE(SameScreen(after, first)) << "no ignored click brought a piece";
  EXPECT_EQ(BlocksIn(WellOnScreen(second, 0)), 8) << "x 179 is inside";
}

TEST(DebugMode, TheDecidingPatternIsDrawnBesideTheWell) {
  // A pattern for each piece type, on the type's first orientation, fitting
  // wherever the piece rests in an empty well; its corner cell asks for an
  // empty cell so that it shows.
  std::vector<PatternRecord> patterns;
  for (Orientation o : {1, 3, 7, 11, 13, 15, 19}) {
    PatternRecord p = PresetPattern(o);
    p.Cell(1, 1) = CellEmpty;
    patterns.push_back(p);
  }
  GameDir game;
  UsePatternFile(game, patterns);
  RunResult run = game.Run(ToDebugMode + "sync\ndump first.dump\nclick 200 180\n" + ExitFromMenu, SeedSetting);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ScreenDump dump = game.Dump("first.dump");
  ASSERT_TRUE(dump.Valid());

  SeedRandom(Seed);  // what the mode drew first
  const PatternRecord& deciding = patterns[static_cast<std::size_t>(RandomPieceType() - 1)];
  const auto colourOf = [](std::uint8_t code) -> std::uint8_t {
    switch (code) {
      case CellPiece: return 249;
      case CellEmpty: return 24;
      default: return 7;
    }
  };
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 10; ++r) {
      const int x = 231 + 7 * (c - 1), y = 72 + 5 * (r - 1);
      EXPECT_EQ(dump.Count(x, y, x + 6, y + 4, colourOf(deciding.Cell(c, r))), 35)
          << "pattern cell " << c << ", " << r << " of orientation " << int(deciding.orientation);
    }
  EXPECT_EQ(dump.Count(231, 72, 231 + 6, 72 + 4, 24), 35);
}

// The number of pieces from the start of the seed's sequence that are all
// straights or squares and together fill exactly ten columns; 0 if none.
int StraightsAndSquaresFillingTenColumns(std::uint32_t seed, bool& anySquare) {
  SeedRandom(seed);
  int columns = 0;
  anySquare = false;
  for (int pieces = 1;; ++pieces) {
    const PieceType type = RandomPieceType();
    RandomOrientation(type);
    if (type != 1 && type != 7) return 0;
    anySquare = anySquare || type == 7;
    columns += type == 1 ? 1 : 2;
    if (columns == 10) return pieces;
    if (columns > 10) return 0;
  }
}

TEST(DebugMode, RemovedRowsAreCountedWithFourDigits) {
  std::uint32_t seed = 1;
  bool anySquare = false;
  int pieces = 0;
  while ((pieces = StraightsAndSquaresFillingTenColumns(seed, anySquare)) == 0) ++seed;
  GameDir game;
  UsePatternFile(game, FloorFromTheLeft());
  RunResult run = game.Run(ToDebugMode + "sync\ndump before.dump\n" + Repeat("click 200 150\n", pieces - 2) +
                               "dump last.dump\nclick 200 150\ndump rows.dump\nclick 200 180\n" + ExitFromMenu,
                           {{"BRIKO_SEED", std::to_string(seed)}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const int rows = anySquare ? 2 : 4;
  ScreenDump last = game.Dump("last.dump"), done = game.Dump("rows.dump");
  EXPECT_EQ(BlocksIn(WellOnScreen(last, 0)), 4 * (pieces - 1));
  EXPECT_EQ(RowCountOnScreen(last, game.Path()), "0000  ");
  EXPECT_EQ(BlocksIn(WellOnScreen(done, 0)), 4 * pieces - 10 * rows) << "seed " << seed;
  EXPECT_EQ(RowCountOnScreen(done, game.Path()), "000" + std::to_string(rows) + "  ");
}

// How many pieces of the seed's sequence fit before the well is full, when
// every piece drops straight.
int PiecesBeforeTheWellIsFull(std::uint32_t seed) {
  UseHeadlessMachine();
  SeedRandom(seed);
  Well well;
  ResetWell(well);
  for (int pieces = 0;; ++pieces) {
    const Orientation o = RandomOrientation(RandomPieceType());
    if (!PlacePiece(SpawnColumn(o), 1, o, well)) return pieces;
    const Placement drop = ChoosePlacement(o, well);
    FixPieceCells(drop.column, drop.row, drop.orientation, well);
  }
}

TEST(DebugMode, AFullWellReturnsToTheMenuWithoutAClick) {
  const int pieces = PiecesBeforeTheWellIsFull(Seed);
  ASSERT_GE(pieces, 3);
  GameDir game;
  UsePatternFile(game, {});
  // One click after each piece that fits; the exit click lies in neither of
  // the mode's areas, so only the menu can take it.
  RunResult run = game.Run(ToDebugMode + Repeat("click 200 150\n", pieces) + "dump menu.dump\n" + ExitFromMenu,
                           SeedSetting);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string menu = game.Read("MENU.PIC");
  ScreenDump dump = game.Dump("menu.dump");
  ASSERT_TRUE(dump.Valid());
  EXPECT_TRUE(std::equal(menu.begin(), menu.end(), dump.bytes.begin(),
                         [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
}

}  // namespace
}  // namespace briko::test
