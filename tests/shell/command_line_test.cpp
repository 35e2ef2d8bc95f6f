// The program's own switches: help and version open nothing, anything else
// is named and the game starts as it would without it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/command_line.h"
#include "tests/support/game_run.h"

namespace briko {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Printed when the game starts, so its presence or absence in the output tells whether a run got
// that far.
constexpr char Loading[] = "загружаемси...\n";
// Brings the game to a normal end with exit code 0, unlike a script that runs out, which ends with
// 250.
constexpr char TitleToExit[] = "key 13\nclick 138 170\n";

TEST(CommandLine, HelpAndVersionPrintAndOpenNothing) {
  struct Case {
    std::vector<std::string> arguments;
    const char* starts;
  };
  // Help wins over a start switch beside it, and version wins over an unknown switch, whose
  // warning is dropped too: standard error must stay empty.
  const Case cases[] = {
      {{"--help"}, "Usage: briko [-s | -r]\n"},
      {{"-s", "--help"}, "Usage: briko [-s | -r]\n"},
      {{"--version"}, "briko 0."},
      {{"--bogus", "--version"}, "briko 0."},
  };
  for (const Case& c : cases) {
    test::GameDir game;
    // No script at all: the game, had it started, would stop at once with 250.
    test::RunResult run = game.Run("", {}, c.arguments);
    EXPECT_EQ(run.exitCode, 0) << c.arguments[0];
    // Only the beginning is compared, so "briko 0." fits any version below 1.
    EXPECT_THAT(run.out, StartsWith(c.starts));
    EXPECT_THAT(run.out, testing::Not(HasSubstr(Loading)));
    EXPECT_EQ(run.err, "");
  }
}

TEST(CommandLine, TheUsageNamesTheSwitchesSettingsKeysAndGameDirectory) {
  const std::string usage(UsageText());
  for (const char* word : {"-s ", "-r ", "--version", "BRIKO_VIDEO", "BRIKO_SEED", "BRIKO_SCRIPT", "F11", "F12",
                           "Alt+Enter", "~/.local/share/briko", "current directory"})
    EXPECT_THAT(usage, HasSubstr(word));
}

TEST(CommandLine, OtherArgumentsAreNamedAndTheGameStartsAsBefore) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> named;
  };
  // Case matters, so -S is unknown. A start switch with company loses its effect, and in the last
  // two rows one run has to name both arguments.
  const Case cases[] = {
      {{"--bogus"}, {"\"--bogus\" is not understood"}},
      {{"-S"}, {"\"-S\" is not understood"}},
      {{"-s", "x"}, {"-s takes effect only as the only argument", "\"x\" is not understood"}},
      {{"-s", "-r"}, {"-s takes effect only", "-r takes effect only"}},
  };
  for (const Case& c : cases) {
    test::GameDir game;
    test::RunResult run = game.Run(TitleToExit, {}, c.arguments);
    EXPECT_EQ(run.exitCode, 0) << c.arguments[0];
    // An exact match: the warnings go to standard error and leave standard output as in a plain
    // start.
    EXPECT_EQ(run.out, Loading);
    for (const std::string& named : c.named) EXPECT_THAT(run.err, HasSubstr(named));
  }
}

TEST(CommandLine, TheGamesOwnSwitchAloneIsQuiet) {
  for (const char* argument : {"-s", "-r"}) {
    std::string warnings;
    // The result is Game with or without a switch; what counts here is that no warning is added.
    EXPECT_EQ(ReadStartSwitches({argument}, warnings), StartRequest::Game);
    EXPECT_EQ(warnings, "") << argument;
  }
  std::string warnings;
  EXPECT_EQ(ReadStartSwitches({}, warnings), StartRequest::Game);
  EXPECT_EQ(warnings, "");
}

}  // namespace
}  // namespace briko
