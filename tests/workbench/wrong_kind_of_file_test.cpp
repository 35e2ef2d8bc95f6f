// Every program given something other than a readable regular file where it
// reads one: a directory, a missing file, a file it may not read and a FIFO
// with no writer. Each says so on one line and ends; none aborts or hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/workbench/workbench_run.h"

namespace briko::test {
namespace {

namespace fs = std::filesystem;

struct Kind {
  std::string name;    // what stands in the game directory under that name
  std::string reason;  // how the programs name it
};

const Kind Kinds[] = {
    {"folder", "Is a directory"},
    {"missing", "No such file or directory"},
    {"locked", "Permission denied"},
    {"fifo", "Not a regular file"},
};

struct EntryPoint {
  std::string command;  // with {file} for the file
  int exitCode;
  std::string message;  // with {file} for the file and {reason} for the reason
};

const EntryPoint EntryPoints[] = {
    {"./briko-patterns show {file}", 1, "briko-patterns: {file}: cannot be read: {reason}\n"},
    {"./briko-patterns export {file}", 1, "briko-patterns: {file}: cannot be read: {reason}\n"},
    {"./briko-patterns import {file} OUT.BRK", 1, "briko-patterns: {file}: cannot be read: {reason}\n"},
    {"./briko-patterns eval {file}", 1, "briko-patterns: {file}: cannot be read: {reason}\n"},
    {"./briko-patterns eval P.BRK --log {file}", 1, "briko-patterns: {file}: cannot be read: {reason}\n"},
    {"env BRIKO_VIDEO=headless BRIKO_SCRIPT={file} ./briko", 250, "briko: script cannot read {file}: {reason}\n"},
    {BRIKO_GAME_DIR "/../tools/briko-score {file} scores.bin", 1, "briko-score: {file}: cannot be read: {reason}\n"},
    {BRIKO_GAME_DIR "/../tools/briko-score screen.dump {file}", 1, "briko-score: {file}: cannot be read: {reason}\n"},
};

// Braced marks, since a path of the build may hold any single letter.
std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
    text.replace(at, mark.size(), by);
  return text;
}

// The game directory with one of each kind: the locked file is there but
// nobody may read it, and the programs run as nobody when the tests run as
// root (root reads every file).
class WrongKindOfFile : public testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(game_.Path(), fs::perms::all ^ fs::perms::others_write ^ fs::perms::group_write);
    fs::create_directory(game_.Path() / "folder");
    game_.Write("locked", "key 13\n");
    fs::permissions(game_.Path() / "locked", fs::perms::none);
    ASSERT_EQ(::mkfifo((game_.Path() / "fifo").c_str(), 0644), 0);
    game_.Write("P.BRK", PatternFileBytes({}));
    game_.Write("screen.dump", std::string(64000 + 768, '\0'));
  }

  // Runs the command in the game directory, never for more than a minute:
  // a reader that waits on the FIFO fails the test instead of hanging it.
  RunResult Run(const std::string& command) const {
    const std::string asNobody = ::geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
    const std::string line = "cd '" + game_.Path().string() + "' && timeout 60 " + asNobody + command +
                             " </dev/null >stdout.txt 2>stderr.txt";
    const int status = std::system(line.c_str());
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = game_.Read("stdout.txt");
    result.err = game_.Read("stderr.txt");
    return result;
  }

  GameDir game_;
};

TEST_F(WrongKindOfFile, EveryReaderSaysWhatIsWrongOnOneLine) {
  for (const EntryPoint& entry : EntryPoints) {
    for (const Kind& kind : Kinds) {
      const std::string command = Replaced(entry.command, "{file}", kind.name);
      const RunResult result = Run(command);
      EXPECT_EQ(result.exitCode, entry.exitCode) << command;
      EXPECT_EQ(result.err, Replaced(Replaced(entry.message, "{file}", kind.name), "{reason}", kind.reason)) << command;
      EXPECT_EQ(result.out, "") << command;
    }
  }
  EXPECT_FALSE(game_.Exists("OUT.BRK"));
}

}  // namespace
}  // namespace briko::test
