// What a damaged script makes the program say reaches the terminal with its
// control bytes escaped, never as they are.
#include <gtest/gtest.h>

#include "tests/support/game_run.h"

namespace briko {
namespace {

TEST(ScriptMessages, ShowTheBytesOfTheScriptEscaped) {
  const struct {
    std::string script;
    std::string error;
  } cases[] = {
      {"\x1b[2J\x07 1\n", "line 1: unknown command \"\\x1B[2J\\x07\"\n"},
      {"dump \x1b[2J/x.dump\n", "dump: cannot write \\x1B[2J/x.dump\n"},
      {"shot \x1b]0;x\x07/x.png\n", "shot: cannot write \\x1B]0;x\\x07/x.png\n"},
  };
  for (const auto& c : cases) {
    test::GameDir game;
    const test::RunResult run = game.Run(c.script);
    EXPECT_EQ(run.exitCode, 250) << c.error;
    EXPECT_TRUE(run.err.ends_with(c.error)) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace briko
