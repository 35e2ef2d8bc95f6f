// Start-up with a pattern file that is there but cannot be read, and with a
// game directory that the user may only read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "tests/editor/editor_script.h"
#include "tests/modes/mode_fixtures.h"

namespace briko::test {
namespace {

namespace fs = std::filesystem;

const std::string Loading = "загружаемси...\n";
const std::string Patterns = FileRecord(19, 2) + FileRecord(19, 3);

struct UnreadableCase {
  const char* name;
  // Puts something unreadable at PATTERNS.BRK in the new game directory, before the program is
  // started there.
  std::function<void(GameDir&)> make;
  const char* reason;
};
// Named by its case in a failure report, not by its bytes.
void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadablePatternFile : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadablePatternFile, StopsStartUpWithAMessageAndLeavesItAlone) {
  const UnreadableCase& c = GetParam();
  EditorGame game;
  c.make(game);
  RunResult run = game.Run("key 13\n" + ExitProgram);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // The whole output is compared and Loading is not part of it, so the program has to stop before
  // it prints that line.
  EXPECT_EQ(run.out, std::string("\aCannot read PATTERNS.BRK: ") + c.reason + "\n");
  // symlink_status looks at the entry itself. Following it, as a plain fs::exists on the path
  // does, would throw for the loop of links instead of finding it.
  EXPECT_TRUE(fs::exists(fs::symlink_status(game.Path() / "PATTERNS.BRK")));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadablePatternFile,
    testing::Values(
        UnreadableCase{"Directory", [](GameDir& g) { fs::create_directory(g.Path() / "PATTERNS.BRK"); },
                       "not a regular file"},
        UnreadableCase{"Pipe", [](GameDir& g) { ASSERT_EQ(::mkfifo((g.Path() / "PATTERNS.BRK").c_str(), 0666), 0); },
                       "not a regular file"},
        UnreadableCase{"LoopOfLinks",
                       [](GameDir& g) {
                         fs::create_symlink("OTHER", g.Path() / "PATTERNS.BRK");
                         fs::create_symlink("PATTERNS.BRK", g.Path() / "OTHER");
                       },
                       "Too many levels of symbolic links"},
        UnreadableCase{"DanglingLink", [](GameDir& g) { fs::create_symlink("lib/GONE.BRK", g.Path() / "PATTERNS.BRK"); },
                       "No such file or directory"},
        UnreadableCase{"NoReadPermission",
                       [](GameDir& g) {
                         g.Write("PATTERNS.BRK", Patterns);
                         fs::permissions(g.Path() / "PATTERNS.BRK", fs::perms::none);
                         g.RunAsOrdinaryUser();
                       },
                       "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadOnlyGameDirectory, PlaysAsAnyOther) {
  GameDir game;
  game.Write("PATTERNS.BRK", Patterns);
  game.RunAsOrdinaryUser();
  // Takes the write bits from the entries directly in the directory and leaves their read bits, so
  // the pattern file can still be loaded.
  for (const auto& entry : fs::directory_iterator(game.Path()))
    fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  // The run's own files (script, output) are written by the test; only
  // root may still write them into a directory without write permission.
  if (::geteuid() == 0) fs::permissions(game.Path(), fs::perms::owner_write, fs::perm_options::remove);
  RunResult run = game.Run(ToPlayMode + "sync\nclick 10 10\n" + ExitFromMenu, {{"BRIKO_SEED", "7"}});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  // An exact match: an extra warning about the directory or its files would fail here.
  EXPECT_EQ(run.out, Loading);
}

}  // namespace
}  // namespace briko::test
