// A learning run whose state no longer fits on its disk: the run stops at
// the first state it cannot write, the last state written stays, and the
// list learned so far is rescued beside the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "tests/workbench/workbench_run.h"

namespace briko::test {
namespace {

namespace fs = std::filesystem;

TEST(LearnOnAFullDisk, StopsAtOnceKeepsTheLastStateAndRescuesTheList) {
  GameDir dir;
  fs::create_directory(dir.Path() / "small");
  const std::string probe = "cd '" + dir.Path().string() +
                            "' && unshare -m sh -c 'mount -t tmpfs -o size=40k tmpfs small' 2>/dev/null";
  if (::geteuid() != 0 || std::system(probe.c_str()) != 0)
    GTEST_SKIP() << "a small disk of its own needs a mount in a namespace of its own, which only root may make";
  // A state is about 27 KB: the first fits, the second cannot be written
  // while the first is still there.
  const std::string learn = "./briko-patterns learn --out O.BRK --state small/S.txt --rounds 3 --statistics-games 1 "
                            "--test-games 0 --jobs 1 --max-pieces 50";
  const std::string command = "cd '" + dir.Path().string() +
                              "' && unshare -m sh -c 'mount -t tmpfs -o size=40k tmpfs small && " + learn +
                              " >stdout.txt 2>stderr.txt; echo $? >status.txt; cp small/S.txt S.txt'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(dir.Read("status.txt"), "1\n");
  const std::string rescue = (dir.Path() / "O-RESCUE-1.BRK").string();
  EXPECT_TRUE(std::regex_match(dir.Read("stderr.txt"),
                               std::regex("learning: [^\n]*\n"
                                          "round 1 of 3: [^\n]*\n"
                                          "briko-patterns: small/S.txt: cannot be written: No space left on device; "
                                          "the patterns learned so far are saved in " + rescue + "\n")))
      << dir.Read("stderr.txt");
  EXPECT_TRUE(dir.Read("S.txt").find("\ndone 1 0 ") != std::string::npos) << "the state of the first round";
  const std::string rescued = dir.Read("O-RESCUE-1.BRK");
  EXPECT_GT(rescued.size(), 0u);
  EXPECT_EQ(rescued.size() % 109, 0u);
  EXPECT_FALSE(dir.Exists("O.BRK"));
  EXPECT_EQ(dir.Read("stdout.txt"), "");
}

}  // namespace
}  // namespace briko::test
