#include "workbench/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace briko::workbench {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int EntriesIn(const fs::path& dir) {
  return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

class ReplaceFileTest : public testing::Test {
 protected:
  void SetUp() override { fs::create_directory(dir_); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_ = fs::temp_directory_path() / ("briko-replace-" + std::to_string(::getpid()));
};

// A link left where the old name of the new file was, pointing at a file
// someone else cares about, is neither followed nor in the way.
TEST_F(ReplaceFileTest, APlantedLinkIsNotFollowed) {
  std::ofstream(dir_ / "victim") << "precious";
  fs::create_symlink(dir_ / "victim", dir_ / "P.BRK.new");
  std::string error;
  ASSERT_TRUE(ReplaceFile(dir_ / "P.BRK", "patterns", error)) << error;
  EXPECT_EQ(Contents(dir_ / "victim"), "precious");
  EXPECT_EQ(Contents(dir_ / "P.BRK"), "patterns");
  EXPECT_EQ(EntriesIn(dir_), 3);  // victim, the link, P.BRK: no new file left
}

TEST_F(ReplaceFileTest, TheOldFilesPermissionsStay) {
  std::ofstream(dir_ / "P.BRK") << "old";
  fs::permissions(dir_ / "P.BRK", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string error;
  ASSERT_TRUE(ReplaceFile(dir_ / "P.BRK", "new", error)) << error;
  EXPECT_EQ(fs::status(dir_ / "P.BRK").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A new file gets what the umask leaves, not the private mode of a temporary file.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(ReplaceFile(dir_ / "Q.BRK", "new", error)) << error;
  ::umask(mask);
  EXPECT_EQ(fs::status(dir_ / "Q.BRK").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// Every failure names the file and the reason, and leaves nothing behind.
TEST_F(ReplaceFileTest, AFailureLeavesTheOldStateAndSaysWhy) {
  fs::create_directory(dir_ / "D.BRK");
  const struct {
    fs::path file;
    std::string error;
  } cases[] = {
      {dir_ / "D.BRK", (dir_ / "D.BRK").string() + ": cannot be written: Is a directory"},
      {dir_ / "none" / "P.BRK", (dir_ / "none" / "P.BRK").string() + ": cannot be written: No such file or directory"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReplaceFile(c.file, "bytes", error));
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(EntriesIn(dir_), 1);
  EXPECT_TRUE(fs::is_empty(dir_ / "D.BRK"));
}

}  // namespace
}  // namespace briko::workbench
