// SIGTERM, SIGHUP (the terminal closed) or SIGINT while the browser or the
// grid editor is showing: the list is saved as Exit would save it, and the
// program ends with exit code 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>

#include "tests/editor/editor_script.h"
#include "tests/support/background_run.h"

namespace briko::test {
namespace {

const std::string A = FileRecord(19, 2), B = FileRecord(19, 3), C = FileRecord(19, 4);

TEST(QuitRun, TerminatedInTheBrowserSavesTheChangedList) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    EditorGame game;
    game.Write("PATTERNS.BRK", A + B + C);
    EXPECT_EQ(RunSignalledWhenReady(game, OpenBrowser + Cut + Slot(2) + InsertAfter + Slot(2), signal), 0)
        << sigabbrev_np(signal) << game.Read("stderr.txt");
    EXPECT_EQ(game.Read("PATTERNS.BRK"), A + C + B) << sigabbrev_np(signal);
  }
}

TEST(QuitRun, TerminatedInTheGridEditorSavesTheListWithoutTheUnfinishedPattern) {
  EditorGame game;
  game.Write("PATTERNS.BRK", A + B);
  EXPECT_EQ(RunSignalledWhenReady(game, OpenBrowser + Cut + Slot(1) + New + OrientationButton(3) + GridCell(1, 1),
                                  SIGTERM),
            0)
      << game.Read("stderr.txt");
  EXPECT_EQ(game.Read("PATTERNS.BRK"), B);
}

}  // namespace
}  // namespace briko::test
