// "briko-patterns learn --most-patterns N": the list written holds at most
// N patterns, and a bound no list of the family can keep is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/workbench/workbench_run.h"
#include "workbench/pattern_bytes.h"

namespace briko {
namespace {

using test::GameDir;
using test::RunPatterns;

// Settings that keep the run short: no generations, no test games and few training games.
// Row-filling situations are switched on because they are the part of the list a bound can
// shorten.
const std::vector<std::string> Tiny = {"learn", "--filled-rows", "--rounds", "2", "--statistics-games", "3",
                                       "--max-pieces", "300", "--generations", "0", "--test-games", "0",
                                       "--jobs", "2", "--out", "L.BRK", "--keys", "L.KEYS"};

// The family has 7335 patterns that cannot be left out, so a bound of 7338 leaves room for just
// three row-filling ones.
TEST(LearnMostPatterns, TheListWrittenKeepsToTheBound) {
  GameDir dir;
  std::vector<std::string> arguments = Tiny;
  arguments.insert(arguments.end(), {"--most-patterns", "7338"});
  const test::RunResult run = RunPatterns(dir, arguments);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "7,338 patterns written to L.BRK\n");
  // The file is records alone, with no header, so its size gives the number of patterns exactly.
  EXPECT_EQ(dir.Read("L.BRK").size(), 7338 * PatternFileRecordBytes);
  const std::string keys = dir.Read("L.KEYS");
  // The keys file has one line more than there are patterns.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), '\n'), 1 + 7338);
}

// 7334 is the largest bound that is still too small. The refusal has its own exit code, 2, and
// leaves no list behind.
TEST(LearnMostPatterns, ABoundBelowTheFamilysOwnPatternsIsRefused) {
  GameDir dir;
  std::vector<std::string> arguments = Tiny;
  arguments.insert(arguments.end(), {"--most-patterns", "7334"});
  const test::RunResult run = RunPatterns(dir, arguments);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--most-patterns 7334 is fewer than the 7335 patterns"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "L.BRK"));
}

}  // namespace
}  // namespace briko
