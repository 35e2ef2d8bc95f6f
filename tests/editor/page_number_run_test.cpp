// End-to-end runs of the browser's page number: the page shown and the
// page count, as the list changes under it.
#include <gtest/gtest.h>

#include "tests/editor/editor_script.h"

namespace briko::test {
namespace {

const std::string A = FileRecord(19, 2), Empty = FileRecord(0, 2);

TEST(PageNumberRun, FollowsPagingAndEveryChangeOfTheList) {
  EditorGame game;
  // 60 patterns fill two pages; the empty record is dropped at loading and
  // does not count.
  game.Write("PATTERNS.BRK", Repeated(30, A) + Empty + Repeated(30, A));
  const RunResult run = game.Run(OpenBrowser + DumpTo("opened.bin") + Forward + DumpTo("page2.bin") + Forward +
                                 DumpTo("still2.bin") + Cut + Slot(1) + InsertAfter + Slot(29) + InsertAfter +
                                 Slot(30) + DumpTo("grown.bin") + Back + DumpTo("back.bin") + ExitBrowser +
                                 ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PageOnScreen(game.Dump("opened.bin"), game), "1/2");
  EXPECT_EQ(PageOnScreen(game.Dump("page2.bin"), game), "2/2");
  EXPECT_EQ(PageOnScreen(game.Dump("still2.bin"), game), "2/2");
  // One cut and two copies in: 61 patterns, a third page.
  EXPECT_EQ(PageOnScreen(game.Dump("grown.bin"), game), "2/3");
  EXPECT_EQ(PageOnScreen(game.Dump("back.bin"), game), "1/3");
}

TEST(PageNumberRun, AnEmptyListHasOnePageAndAnEmptiedPageStillCountsWhileShown) {
  EditorGame game;
  game.Write("PATTERNS.BRK", Repeated(30, A) + A);
  const RunResult run = game.Run(OpenBrowser + Forward + Cut + Slot(1) + DumpTo("emptied.bin") + Back +
                                 DumpTo("back.bin") + ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PageOnScreen(game.Dump("emptied.bin"), game), "2/2");
  EXPECT_EQ(PageOnScreen(game.Dump("back.bin"), game), "1/1");

  EditorGame none;
  ASSERT_EQ(none.Run(OpenBrowser + DumpTo("opened.bin") + ExitBrowser + ExitProgram).exitCode, 0);
  EXPECT_EQ(PageOnScreen(none.Dump("opened.bin"), none), "1/1");
}

TEST(PageNumberRun, TheLastPageForwardReachesIsTheCount) {
  EditorGame game;
  // 256 pages of patterns; PageNumber stops at 255.
  game.Write("PATTERNS.BRK", Repeated(255 * 30 + 1, A));
  const RunResult run = game.Run(OpenBrowser + DumpTo("opened.bin") + ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PageOnScreen(game.Dump("opened.bin"), game), "1/255");
}

}  // namespace
}  // namespace briko::test
