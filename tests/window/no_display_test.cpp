// The window build started where no window can be opened: it says so in one
// line, with the way to run without a display, and ends at once with a
// non-zero code instead of running unseen.
#ifdef BRIKO_HAS_WINDOW
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/game_run.h"

namespace briko {
namespace {

struct Outcome {
  int exitCode = -1;
  std::string said;  // standard output and standard error
};

// Runs the game in its directory with the display settings given; the
// time limit only guards against the old fault of running forever.
Outcome RunWith(const test::GameDir& dir, const std::string& displaySettings) {
  std::string command = "cd '" + dir.Path().string() +
                        "' && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "
                        "-u BRIKO_VIDEO " + displaySettings + " timeout 20 ./briko 2>&1";
  Outcome outcome;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) outcome.said += buffer;
    int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return outcome;
}

TEST(NoDisplay, TheProgramSaysSoInOneLineAndEnds) {
  test::GameDir dir;
  // No display named at all, and one named where no server listens.
  for (const std::string settings : {"", "DISPLAY=:4321"}) {
    Outcome outcome = RunWith(dir, settings);
    EXPECT_EQ(outcome.exitCode, 1) << settings << " (124: still running after 20 s)";
    EXPECT_EQ(outcome.said.rfind("briko: cannot open a window: ", 0), 0u) << settings << outcome.said;
    EXPECT_NE(outcome.said.find("BRIKO_VIDEO=headless runs without one\n"), std::string::npos)
        << settings << outcome.said;
    EXPECT_EQ(outcome.said.find('\n'), outcome.said.size() - 1) << settings << ": one line\n" << outcome.said;
  }
}

}  // namespace
}  // namespace briko
#endif
