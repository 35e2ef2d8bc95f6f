// The built program in an installed layout (the program in usr/games, its
// data in usr/share/games/briko), started headless in a directory of its
// own: it plays in the user's game directory, or says why it cannot.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class InstalledRun : public testing::Test {
 protected:
  InstalledRun() : root_(fs::temp_directory_path() / ("briko-installed-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(root_ / "usr/games");
    fs::create_directories(Shipped());
    fs::create_directories(Start());
    fs::copy_file(fs::path(BRIKO_GAME_DIR) / "briko", root_ / "usr/games/briko");
    for (const std::string& name : briko::test::ShippedGameFiles())
      if (name != "briko" && name != "briko-patterns") fs::copy_file(fs::path(BRIKO_GAME_DIR) / name, Shipped() / name);
    std::ofstream(Shipped() / "PATTERNS.BRK", std::ios::binary) << std::string(109, '\0');
  }
  ~InstalledRun() override { fs::remove_all(root_); }

  fs::path Shipped() const { return root_ / "usr/share/games/briko"; }
  fs::path Start() const { return root_ / "start"; }
  fs::path Game() const { return root_ / "data/briko"; }

  // Runs with a script that the program finds by a path relative to Start().
  int Run(const std::string& script, std::string& err) const {
    std::ofstream(Start() / "script.txt") << script;
    const std::string command = "cd '" + Start().string() + "' && env -u BRIKO_SEED XDG_DATA_HOME='" +
                                (root_ / "data").string() +
                                "' BRIKO_VIDEO=headless BRIKO_SCRIPT=script.txt ../usr/games/briko >/dev/null 2>'" +
                                (root_ / "err.txt").string() + "' </dev/null";
    const int status = std::system(command.c_str());
    err = Read(root_ / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path root_;
};

TEST_F(InstalledRun, PlaysInTheUsersGameDirectoryFilledFromTheShippedData) {
  std::string err;
  ASSERT_EQ(Run("key 13\nclick 140 130\nsync\ndump end.dump\nclick 160 100\nclick 138 170\n", err), 0) << err;
  for (const auto& file : fs::directory_iterator(Shipped()))
    EXPECT_EQ(Read(Game() / file.path().filename()), Read(file.path())) << file.path().filename();
  // The script's dump lands beside the game's files, as screenshots do.
  EXPECT_EQ(fs::file_size(Game() / "end.dump"), 64000u + 768u);
  EXPECT_EQ(std::distance(fs::directory_iterator(Start()), fs::directory_iterator()), 1) << "only script.txt";
}

TEST_F(InstalledRun, AGameDirectoryThatCannotBeMadeStopsTheStartWithItsName) {
  fs::create_directories(Game().parent_path());
  std::ofstream(Game()) << "in the way";
  std::string err;
  EXPECT_EQ(Run("key 13\nclick 138 170\n", err), 1);
  EXPECT_EQ(err, "briko: " + Game().string() + " is not a directory\n");
  EXPECT_EQ(Read(Game()), "in the way");
}

}  // namespace
