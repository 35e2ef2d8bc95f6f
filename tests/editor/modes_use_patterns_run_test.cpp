// A pattern drawn in the editor decides the very next play-mode game,
// without a restart: the list is shared in memory.
#include <gtest/gtest.h>

#include "board/random_piece.h"
#include "platform/services/services.h"
#include "tests/editor/editor_script.h"

namespace briko::test {
namespace {

const std::string PlayMode = Click(142, 134);
const std::string EndGame = Click(0, 0);  // play mode waits for a click anywhere
const std::string OpenEditorFromMenu = Click(145, 25);

// Well cell (column, row) of the play screen holds a block.
bool BlockAt(const ScreenDump& dump, int column, int row) {
  const int x = 36 + 6 * column + 64;
  const int y = 45 + 6 * row;
  return dump.Count(x, y, x + 4, y + 4, BlockColour) == 25;
}

TEST(ModesUsePatternsRun, APatternDrawnInTheEditorPlacesTheNextPiece) {
  EditorGame game;
  game.Write("BRIKO.LOG", std::string("\x07\x13", 2));  // one square piece, replayed in every game
  // A square pattern that wants a wall left of the piece: only column 1 has one.
  const std::string drawWallPattern = New + OrientationButton(19) + Swatch(4) + GridCell(4, 4) + GridCell(4, 5) +
                                      ExitGrid + InsertBefore + ExitBrowser;
  const RunResult run = game.Run("key 13\n" + PlayMode + DumpTo("before.bin") + EndGame + OpenEditorFromMenu +
                                     drawWallPattern + PlayMode + DumpTo("after.bin") + EndGame + ExitProgram,
                                 {}, {"-r"});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const ScreenDump before = game.Dump("before.bin");
  ASSERT_TRUE(before.Valid());
  for (int column : {5, 6})
    for (int row : {19, 20}) EXPECT_TRUE(BlockAt(before, column, row)) << "straight drop at " << column << "," << row;

  const ScreenDump after = game.Dump("after.bin");
  ASSERT_TRUE(after.Valid());
  for (int column : {1, 2})
    for (int row : {19, 20}) EXPECT_TRUE(BlockAt(after, column, row)) << "pattern's place " << column << "," << row;
  for (int column : {5, 6})
    for (int row : {19, 20}) EXPECT_FALSE(BlockAt(after, column, row)) << "straight drop at " << column << "," << row;
}

// The README's first pattern: from an empty list, a square that wants the
// wall on its left, inserted and saved; in debug mode the first square goes
// to the wall and the pattern is drawn beside the well.
TEST(ModesUsePatternsRun, TheFirstPatternOfTheReadmeDecidesInDebugMode) {
  const std::string DebugMode = Click(150, 80), NextPiece = Click(200, 150), LeaveDebug = Click(200, 180);
  // A seed whose first pieces bring a square soon, as the mode draws them.
  std::uint32_t seed = 1;
  int square = 0;
  for (;; ++seed) {
    SeedRandom(seed);
    for (int piece = 1; piece <= 4 && square == 0; ++piece) {
      const PieceType type = RandomPieceType();
      RandomOrientation(type);
      if (type == 7) square = piece;
    }
    if (square > 1) break;  // at least one other piece drops straight first
    square = 0;
  }

  EditorGame game;
  game.Write("PATTERNS.BRK", "");
  const std::string drawWallPattern = New + OrientationButton(19) + Swatch(4) + GridCell(4, 4) + GridCell(4, 5) +
                                      ExitGrid + InsertBefore + ExitBrowser;
  const RunResult run =
      game.Run("key 13\n" + OpenEditorFromMenu + drawWallPattern + DebugMode + Repeated(square - 1, NextPiece) +
                   DumpTo("square.bin") + LeaveDebug + ExitProgram,
               {{"BRIKO_SEED", std::to_string(seed)}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Cells cells = PresetCells(19);
  CellOf(cells, 4, 4) = CellOf(cells, 4, 5) = 4;
  EXPECT_EQ(game.Read("PATTERNS.BRK"), FileRecord(19, cells));

  const ScreenDump dump = game.Dump("square.bin");
  ASSERT_TRUE(dump.Valid());
  for (int column : {1, 2})
    for (int row : {19, 20}) {
      const int x = 36 + 6 * column, y = 45 + 6 * row;
      EXPECT_EQ(dump.Count(x, y, x + 4, y + 4, BlockColour), 25) << "square at " << column << "," << row;
    }
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 10; ++r) {
      const std::uint8_t code = CellOf(cells, c, r);
      const std::uint8_t colour = code == 0 ? PieceColour : code == 4 ? WallColour : AnyColour;
      const int x = 231 + 7 * (c - 1), y = 72 + 5 * (r - 1);
      EXPECT_EQ(dump.Count(x, y, x + 6, y + 4, colour), 35) << "deciding pattern cell " << c << "," << r;
    }
}

}  // namespace
}  // namespace briko::test
