// "briko-patterns learn --teacher": the same situations, ordered by what
// their placements lose against the whole-window evaluation's choice; a run
// cannot go on from the state of a run without a teacher.
#include <gtest/gtest.h>

#include "tests/workbench/workbench_run.h"

namespace briko {
namespace {

using test::GameDir;
using test::RunPatterns;

const std::vector<std::string> Tiny = {"learn", "--rounds", "2", "--statistics-games", "3", "--max-pieces", "300",
                                       "--generations", "0", "--test-games", "0", "--jobs", "2", "--out", "L.BRK",
                                       "--keys", "L.KEYS", "--state", "L.STATE"};

TEST(LearnTeacher, OrdersTheSameSituationsOtherwise) {
  GameDir plainDir, taughtDir;
  const test::RunResult plain = RunPatterns(plainDir, Tiny);
  std::vector<std::string> arguments = Tiny;
  arguments.push_back("--teacher");
  const test::RunResult taught = RunPatterns(taughtDir, arguments);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  ASSERT_EQ(taught.exitCode, 0) << taught.err;
  EXPECT_EQ(taught.out, plain.out);  // as many patterns
  EXPECT_NE(taughtDir.Read("L.KEYS"), plainDir.Read("L.KEYS"));

  const test::RunResult resumed = RunPatterns(plainDir, arguments);
  EXPECT_EQ(resumed.exitCode, 1);
  EXPECT_NE(resumed.err.find("L.STATE: the state file was made with other settings"), std::string::npos)
      << resumed.err;
}

}  // namespace
}  // namespace briko
