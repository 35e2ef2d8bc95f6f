// The user's game directory of an installed program: where it is, how the
// first start fills it, and that later starts refill data files but never
// replace what is there nor bring back a removed pattern list.
#include "launcher/game_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace briko::launcher {
namespace {

// A null pointer stands for a variable that is not set; an empty expected path means that no
// directory could be determined.
struct UserDirectoryCase {
  const char* xdgDataHome;
  const char* home;
  const char* expected;
};

// A value counts only when it is an absolute path. An empty or relative XDG_DATA_HOME gives way to
// HOME, and a relative HOME gives no directory at all.
TEST(UserGameDirectory, FollowsXdgDataHomeAndFallsBackToHome) {
  const UserDirectoryCase cases[] = {
      {"/data", "/home/u", "/data/briko"},
      {nullptr, "/home/u", "/home/u/.local/share/briko"},
      {"", "/home/u", "/home/u/.local/share/briko"},
      {"relative/data", "/home/u", "/home/u/.local/share/briko"},
      {nullptr, nullptr, ""},
      {"relative/data", "relative/home", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UserGameDirectory(c.xdgDataHome, c.home), fs::path(c.expected))
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
}

// Builds a small installed tree under a randomly named temporary root and removes it afterwards.
// Game() and its parents are not created here, so the first Fill has to make the whole path.
class GameDirectoryTest : public testing::Test {
 protected:
  GameDirectoryTest() : root_(fs::temp_directory_path() / ("briko-launcher-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(Shipped());
    Write(Shipped() / "TITLE.PIC", "title");
    Write(Shipped() / "MENU.PIC", "menu");
    Write(Shipped() / "PATTERNS.BRK", "patterns");
  }
  ~GameDirectoryTest() override { fs::remove_all(root_); }

  fs::path Shipped() const { return root_ / "usr/share/games/briko"; }
  fs::path Game() const { return root_ / "home/.local/share/briko"; }

  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next call looks at it. The parent directory must exist, as a stream does not create it and
  // would fail silently.
  static void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  // A file that cannot be opened reads as an empty string, so the tests compare against text that
  // is not empty.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Directory order is unspecified, hence the sort. Subdirectories and links are listed by name
  // too, but not entered.
  static std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  bool Fill(std::string& error) const { return FillGameDirectory(Shipped(), Game(), error); }

  fs::path root_;
};

TEST_F(GameDirectoryTest, TheFirstStartCopiesEveryShippedFileAndLeavesNothingBeside) {
  std::string error;
  ASSERT_TRUE(Fill(error)) << error;
  EXPECT_EQ(Names(Game()), (std::vector<std::string>{"MENU.PIC", "PATTERNS.BRK", "TITLE.PIC"}));
  EXPECT_EQ(Read(Game() / "TITLE.PIC"), "title");
  EXPECT_EQ(Read(Game() / "PATTERNS.BRK"), "patterns");
  // The parent must hold only the finished directory, with no temporary one left next to it.
  EXPECT_EQ(Names(Game().parent_path()), std::vector<std::string>{"briko"});
}

TEST_F(GameDirectoryTest, LaterStartsRefillMissingDataButKeepWhatIsThereAndARemovedPatternList) {
  std::string error;
  ASSERT_TRUE(Fill(error)) << error;
  Write(Game() / "TITLE.PIC", "the user's own title");
  // Both files are removed in the same way but fare differently: the picture is copied again,
  // while the missing pattern list counts as the user's choice once the game directory exists.
  fs::remove(Game() / "MENU.PIC");
  fs::remove(Game() / "PATTERNS.BRK");
  Write(Game() / "BRIKO.LOG", "log");
  ASSERT_TRUE(Fill(error)) << error;
  EXPECT_EQ(Names(Game()), (std::vector<std::string>{"BRIKO.LOG", "MENU.PIC", "TITLE.PIC"}));
  EXPECT_EQ(Read(Game() / "MENU.PIC"), "menu");
  EXPECT_EQ(Read(Game() / "TITLE.PIC"), "the user's own title");
  EXPECT_EQ(Read(Game() / "BRIKO.LOG"), "log");

  Write(Game() / "PATTERNS.BRK", "saved by the editor");
  ASSERT_TRUE(Fill(error)) << error;
  EXPECT_EQ(Read(Game() / "PATTERNS.BRK"), "saved by the editor");
}

// What starts killed on the way left is removed by the next start; what
// no start made is left alone.
TEST_F(GameDirectoryTest, WhatAKilledStartLeftIsRemovedByTheNext) {
  const fs::path parent = Game().parent_path();
  // The nested directory makes the removal recursive; deleting a single file or an empty directory
  // would not be enough.
  fs::create_directories(parent / "briko.new-Killed/deeper");
  Write(parent / "briko.new-Killed/TITLE.PIC", "tit");
  fs::create_directory(parent / "elsewhere");
  // Leftovers are recognised by ".new-" and six further characters. This link has such a name but
  // is not a directory, and "toolong" has seven characters, so both must stay.
  fs::create_directory_symlink("elsewhere", parent / "briko.new-Linked");
  Write(parent / "briko.new-toolong", "not such a name");
  std::string error;
  ASSERT_TRUE(Fill(error)) << error;
  EXPECT_EQ(Names(parent), (std::vector<std::string>{"briko", "briko.new-Linked", "briko.new-toolong", "elsewhere"}));
  EXPECT_EQ(Names(Game()), (std::vector<std::string>{"MENU.PIC", "PATTERNS.BRK", "TITLE.PIC"}));

  Write(Game() / "MENU.PIC.new-Killed", "me");  // a later start's copy cut short
  // One leftover now lies beside a complete file and one beside a missing file. Both must go, and
  // TITLE.PIC must be copied afresh as "title" rather than completed from the partial "ti".
  fs::remove(Game() / "TITLE.PIC");
  Write(Game() / "TITLE.PIC.new-Killed", "ti");
  ASSERT_TRUE(Fill(error)) << error;
  EXPECT_EQ(Names(Game()), (std::vector<std::string>{"MENU.PIC", "PATTERNS.BRK", "TITLE.PIC"}));
  EXPECT_EQ(Read(Game() / "TITLE.PIC"), "title");
}

// A gap in the shipped data does not make Fill fail: the remaining files are still copied.
TEST_F(GameDirectoryTest, AShippedFileThatIsMissingIsLeftForTheGameToReport) {
  fs::remove(Shipped() / "MENU.PIC");
  std::string error;
  ASSERT_TRUE(Fill(error)) << error;
  EXPECT_EQ(Names(Game()), (std::vector<std::string>{"PATTERNS.BRK", "TITLE.PIC"}));
}

TEST_F(GameDirectoryTest, APlaceThatCannotHoldTheDirectoryIsReportedByName) {
  fs::create_directories(Game().parent_path());
  Write(Game(), "a file, not a directory");
  std::string error;
  EXPECT_FALSE(Fill(error));
  EXPECT_NE(error.find(Game().string()), std::string::npos) << error;

  // Here the obstacle is the parent of the wanted directory, and the message must still contain
  // the path of the file in the way.
  const fs::path underAFile = Game() / "briko";
  EXPECT_FALSE(FillGameDirectory(Shipped(), underAFile, error));
  EXPECT_NE(error.find(Game().string()), std::string::npos) << error;
  EXPECT_EQ(Read(Game()), "a file, not a directory");
}

// The relative path is taken from the program's directory: usr/games with ../share/games/briko
// gives usr/share/games/briko, which exists. From build/game it gives build/share/games/briko,
// which does not, so there is no result. The program file itself need not exist.
TEST_F(GameDirectoryTest, OnlyAProgramWithShippedDataBesideItIsInstalled) {
  const fs::path relative = "../share/games/briko";
  EXPECT_EQ(ShippedDataDirectory(root_ / "usr/games/briko", relative), Shipped());
  EXPECT_EQ(ShippedDataDirectory(root_ / "build/game/briko", relative), std::nullopt);
}

}  // namespace
}  // namespace briko::launcher
