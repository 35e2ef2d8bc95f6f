// A screenshot the script asks for is written as any file that replaces
// another: through a link into the file it names, never over a pipe or a
// directory, and never leaving a half-written picture.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/game_run.h"

namespace briko {
namespace {

namespace fs = std::filesystem;

constexpr char PngSignature[] = "\x89PNG\r\n\x1a\n";

TEST(ScreenshotFile, GoesThroughALinkAndRefusesWhatIsNoRegularFile) {
  test::GameDir game;
  game.RunThrough("timeout 60");  // a shot that waits on the pipe fails instead of hanging
  fs::create_directory(game.Path() / "lib");
  game.Write("lib/REAL.png", "old");
  fs::create_symlink("lib/REAL.png", game.Path() / "link.png");
  fs::create_symlink("lib/NEW.png", game.Path() / "dangling.png");
  ASSERT_EQ(::mkfifo((game.Path() / "pipe.png").c_str(), 0666), 0);
  fs::create_directory(game.Path() / "folder.png");

  const test::RunResult written = game.Run("shot link.png\nshot dangling.png\nshot new.png\n");
  EXPECT_EQ(written.exitCode, 250) << written.err;  // the script ran out
  for (const char* name : {"lib/REAL.png", "lib/NEW.png", "new.png"})
    EXPECT_TRUE(game.Read(name).starts_with(std::string(PngSignature, 8))) << name;
  EXPECT_TRUE(fs::is_symlink(game.Path() / "link.png"));
  EXPECT_TRUE(fs::is_symlink(game.Path() / "dangling.png"));

  for (const char* name : {"pipe.png", "folder.png"}) {
    const test::RunResult refused = game.Run(std::string("shot ") + name + "\n");
    EXPECT_EQ(refused.exitCode, 250);
    EXPECT_TRUE(refused.err.ends_with(std::string("shot: cannot write ") + name + "\n")) << refused.err;
  }
  EXPECT_TRUE(fs::is_fifo(game.Path() / "pipe.png"));
  EXPECT_TRUE(fs::is_empty(game.Path() / "folder.png"));
  for (const auto& entry : fs::directory_iterator(game.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace briko
