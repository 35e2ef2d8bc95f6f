// Ctrl+C, SIGTERM and SIGHUP end the program with exit code 0 wherever it
// is waiting: in the menu, in a game being recorded or replayed, in debug
// mode between two pieces.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <ostream>

#include "tests/modes/mode_fixtures.h"
#include "tests/support/background_run.h"

namespace briko::test {
namespace {

struct Place {
  const char* name;
  std::string script;
  std::vector<std::string> arguments;
};
// Named by its case in a failure report, not by its bytes.
void PrintTo(const Place& c, std::ostream* out) { *out << c.name; }

class QuitSignal : public testing::TestWithParam<Place> {};

TEST_P(QuitSignal, EndsTheProgram) {
  const Place& place = GetParam();
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    GameDir game;
    EXPECT_EQ(RunSignalledWhenReady(game, place.script, signal, {{"BRIKO_SEED", "7"}}, place.arguments), 0)
        << sigabbrev_np(signal) << ": " << game.Read("stdout.txt") << game.Read("stderr.txt");
  }
}

INSTANTIATE_TEST_SUITE_P(Places, QuitSignal,
                         testing::Values(Place{"Menu", "key 13\nsync\n", {}},
                                         Place{"Recording", ToPlayMode + "sync\n", {"-s"}},
                                         Place{"Replaying", ToPlayMode + "sync\n", {"-r"}},
                                         Place{"DebugMode", ToDebugMode + "sync\n", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace briko::test
