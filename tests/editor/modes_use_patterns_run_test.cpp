// A pattern drawn in the editor decides the very next play-mode game,
// without a restart: the list is shared in memory.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace briko::test
