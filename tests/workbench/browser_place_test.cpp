// The place that "briko-patterns show" gives a pattern is where the
// pattern editor shows it.
#include <gtest/gtest.h>

#include <regex>

#include "tests/editor/editor_script.h"
#include "tests/workbench/workbench_run.h"

namespace briko::test {
namespace {

// How many thumbnails of the page are filled with the colour alone.
std::vector<int> SlotsOfColour(const ScreenDump& dump, std::uint8_t colour) {
  std::vector<int> slots;
  for (int slot = 1; slot <= 30; ++slot) {
    const Corner corner = SlotCorner(slot);
    if (dump.Count(corner.x, corner.y, corner.x + 19, corner.y + 19, colour) == 400) slots.push_back(slot);
  }
  return slots;
}

TEST(BrowserPlace, ShowGivesThePageAndSlotTheEditorShowsAPatternAt) {
  EditorGame game;
  const std::string other = FileRecord(19, 2), target = FileRecord(19, 3), empty = FileRecord(0, 3);
  // Empty records are dropped when the game loads the file: they take no slot.
  game.Write("PATTERNS.BRK", Repeated(40, other) + empty + Repeated(5, other) + target + empty + Repeated(20, other));

  const RunResult shown = RunPatterns(game, {"show", "PATTERNS.BRK"});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  std::smatch match;
  const std::regex targetHeader("pattern (\\d+): [^\\n]*; editor page (\\d+), slot (\\d+)\\n  ##########\\n");
  ASSERT_TRUE(std::regex_search(shown.out, match, targetHeader)) << shown.out;
  EXPECT_EQ(match[1], "46");
  const int page = std::stoi(match[2]), slot = std::stoi(match[3]);

  const RunResult run =
      game.Run(OpenBrowser + Repeated(page - 1, Forward) + DumpTo("page.bin") + ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const ScreenDump dump = game.Dump("page.bin");
  EXPECT_EQ(SlotsOfColour(dump, BlockColour), std::vector<int>{slot});
  EXPECT_EQ(PageOnScreen(dump, game), std::to_string(page) + "/3");
}

TEST(BrowserPlace, PatternsPastTheLastPageAreSaidToBeOutOfTheEditorsReach) {
  GameDir dir;
  dir.Write("P.BRK", Repeated(255 * 30 + 1, FileRecord(19, 2)));
  const RunResult shown = RunPatterns(dir, {"show", "P.BRK"});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_NE(shown.out.find("pattern 7650: orientation 19, the square, piece type 7; editor page 255, slot 30\n"),
            std::string::npos);
  EXPECT_NE(shown.out.find("pattern 7651: orientation 19, the square, piece type 7; past the editor's last page, 255\n"),
            std::string::npos);
}

}  // namespace
}  // namespace briko::test
