// End-to-end runs of the browser's note of the click it waits for: shown
// from the button until the second click, whether that click hits or not.
#include <gtest/gtest.h>

#include "tests/editor/editor_script.h"

namespace briko::test {
namespace {

const std::string A = FileRecord(19, 2);

TEST(WaitingNoteRun, ShowsFromTheButtonUntilTheSecondClick) {
  struct Step {
    std::string button;
    std::string second;  // a hit, or a click on nothing that cancels
    const char* note;
  };
  // Cut first, so that the pattern being worked on is there for the inserts.
  const Step steps[] = {
      {Cut, Slot(1), "Cut: click a pattern"},
      {InsertBefore, Click(5, 5), "\x11Ins: click a pattern"},
      {InsertAfter, Slot(1), "Ins\x10: click a pattern"},
      {New, Click(5, 195), "New: click a shape"},
  };
  EditorGame game;
  game.Write("PATTERNS.BRK", A + A);
  std::string script = OpenBrowser + DumpTo("opened.bin");
  for (std::size_t i = 0; i < std::size(steps); ++i)
    script += steps[i].button + DumpTo("waiting" + std::to_string(i) + ".bin") + steps[i].second +
              DumpTo("after" + std::to_string(i) + ".bin");
  const RunResult run = game.Run(script + ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(WaitingOnScreen(game.Dump("opened.bin"), game), "");
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(WaitingOnScreen(game.Dump("waiting" + std::to_string(i) + ".bin"), game), steps[i].note);
    EXPECT_EQ(WaitingOnScreen(game.Dump("after" + std::to_string(i) + ".bin"), game), "") << steps[i].note;
  }
  // Cut took one, Ins▸ put a copy back, the cancelled ◂Ins none.
  EXPECT_EQ(game.Read("PATTERNS.BRK"), A + A);
}

TEST(WaitingNoteRun, AnInsertIntoAnEmptyListWaitsForNothingAndSaysNothing) {
  EditorGame game;
  game.Write("PATTERNS.BRK", A);
  const RunResult run =
      game.Run(OpenBrowser + Cut + Slot(1) + InsertBefore + DumpTo("inserted.bin") + ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(WaitingOnScreen(game.Dump("inserted.bin"), game), "");
  EXPECT_EQ(game.Read("PATTERNS.BRK"), A);
}

}  // namespace
}  // namespace briko::test
