// SIGTERM, SIGHUP (the terminal closed) or SIGINT while the browser or the
// grid editor is showing: the list is saved as Exit would save it, and the
// program ends with exit code 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "tests/editor/editor_script.h"

namespace briko::test {
namespace {

// Runs the script headless in the background and sends the signal once the
// script has written "ready.bin"; the script then holds on long waits.
int RunUntilTerminated(const GameDir& game, const std::string& script, const std::string& signal = "TERM") {
  game.Write("script.txt", script + DumpTo("ready.bin") + Repeated(10, "wait 100000000\n"));
  const std::string command =
      "cd '" + game.Path().string() +
      "' && { env -u BRIKO_SEED -u BRIKO_MOUSE -u BRIKO_HEAP BRIKO_VIDEO=headless BRIKO_SCRIPT=script.txt"
      " ./briko >stdout.txt 2>stderr.txt </dev/null & pid=$!;"
      " i=0; while [ ! -s ready.bin ] && kill -0 $pid 2>/dev/null && [ $i -lt 3000 ]; do sleep 0.01; i=$((i+1)); done;"
      " kill -" + signal + " $pid; wait $pid; }";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string A = FileRecord(19, 2), B = FileRecord(19, 3), C = FileRecord(19, 4);

TEST(QuitRun, TerminatedInTheBrowserSavesTheChangedList) {
  for (const char* signal : {"TERM", "HUP", "INT"}) {
    EditorGame game;
    game.Write("PATTERNS.BRK", A + B + C);
    EXPECT_EQ(RunUntilTerminated(game, OpenBrowser + Cut + Slot(2) + InsertAfter + Slot(2), signal), 0)
        << signal << game.Read("stderr.txt");
    EXPECT_TRUE(game.Exists("ready.bin")) << signal;
    EXPECT_EQ(game.Read("PATTERNS.BRK"), A + C + B) << signal;
  }
}

TEST(QuitRun, TerminatedInTheGridEditorSavesTheListWithoutTheUnfinishedPattern) {
  EditorGame game;
  game.Write("PATTERNS.BRK", A + B);
  EXPECT_EQ(RunUntilTerminated(game, OpenBrowser + Cut + Slot(1) + New + OrientationButton(3) + GridCell(1, 1)), 0)
      << game.Read("stderr.txt");
  EXPECT_TRUE(game.Exists("ready.bin"));
  EXPECT_EQ(game.Read("PATTERNS.BRK"), B);
}

}  // namespace
}  // namespace briko::test
