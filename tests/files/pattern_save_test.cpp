// The browser's save under what a user's disk can hold: a pattern file or a
// game directory the user may not write, a full disk, links, a save that
// another one holds up, and a signal while it waits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <iterator>
#include <random>
#include <regex>
#include <set>
#include <ostream>

#include "tests/editor/editor_script.h"
#include "tests/support/background_run.h"

namespace briko::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string Loading = "загружаемси...\n";
const std::string A = FileRecord(19, 2), B = FileRecord(19, 3), C = FileRecord(19, 4);
// A B C becomes A C B, then the browser is left.
const std::string EditAndExit = OpenBrowser + Cut + Slot(2) + InsertAfter + Slot(2) + ExitBrowser;
const std::string ThenQuit = ExitProgram;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> NamesIn(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
  return names;
}

// A directory of its own for HOME or TMPDIR, removed at the end.
class Place {
 public:
  Place() : path_(fs::temp_directory_path() / ("briko-place-" + std::to_string(std::random_device{}()))) {
    fs::create_directory(path_);
  }
  ~Place() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

constexpr fs::perms ReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms ReadAndSearch = ReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// A save the user may not make stops with the report and names the rescue
// file, which holds the edited list; the pattern file stays as it was.
struct RefusedCase {
  const char* name;
  bool readOnlyFile, readOnlyDirectory, homeWritable;
  const char* rescuedIn;  // "game", "home" or "temp"
};
// Named by its case in a failure report, not by its bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedSave : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSave, IsRescuedInTheFirstWritablePlace) {
  const RefusedCase& c = GetParam();
  EditorGame game;
  Place home, temp;
  game.Write("PATTERNS.BRK", A + B + C);
  // The run's own files are there before the directory may become read-only.
  for (const char* own : {"script.txt", "stdout.txt", "stderr.txt"}) game.Write(own, "");
  game.RunAsOrdinaryUser();
  GiveToRunUser(home.Path());
  GiveToRunUser(temp.Path());
  const fs::path patterns = game.Path() / "PATTERNS.BRK";
  if (c.readOnlyFile) fs::permissions(patterns, ReadOnly);
  const fs::perms mode = fs::status(patterns).permissions();
  if (c.readOnlyDirectory) fs::permissions(game.Path(), ReadAndSearch);

  RunResult run = game.Run(EditAndExit + ThenQuit, {{"HOME", c.homeWritable ? home.Path().string() : "/nonexistent"},
                                                    {"TMPDIR", temp.Path().string()}});
  const std::map<std::string, fs::path> places{{"game", game.Path()}, {"home", home.Path()}, {"temp", temp.Path()}};
  const fs::path rescue = places.at(c.rescuedIn) / "PATTERNS-RESCUE-1.BRK";
  EXPECT_EQ(run.exitCode, EACCES) << run.err;
  EXPECT_TRUE(std::regex_match(run.out, std::regex(Loading + "Runtime error 13 at editor/save_patterns\\.cpp:[0-9]+\\. "
                                                             "The patterns are saved in " + rescue.string() + "\n")))
      << run.out;
  EXPECT_EQ(ReadFile(rescue), A + C + B);
  EXPECT_EQ(game.Read("PATTERNS.BRK"), A + B + C);
  EXPECT_EQ(fs::status(patterns).permissions(), mode);
  fs::permissions(game.Path(), fs::perms::owner_all, fs::perm_options::add);
}

INSTANTIATE_TEST_SUITE_P(Places, RefusedSave,
                         testing::Values(RefusedCase{"ReadOnlyPatternFile", true, false, true, "game"},
                                         RefusedCase{"ReadOnlyGameDirectory", false, true, true, "home"},
                                         RefusedCase{"ReadOnlyGameDirectoryAndHome", false, true, false, "temp"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FullDisk, LeavesThePatternFileAndNoHalfWrittenFileAnywhere) {
  EditorGame game;
  Place home, temp;
  std::string thirty;
  for (int i = 0; i < 30; ++i) thirty += FileRecord(19, static_cast<std::uint8_t>(1 + i % 5));
  game.Write("PATTERNS.BRK", thirty);
  const std::set<std::string> before = NamesIn(game.Path());
  // Files may not grow beyond 2000 bytes: the save of 29 records cannot be
  // written, nor can its rescue.
  game.RunThrough("prlimit --fsize=2000 --");
  RunResult run = game.Run(OpenBrowser + Cut + Slot(1) + ExitBrowser + ThenQuit,
                           {{"HOME", home.Path().string()}, {"TMPDIR", temp.Path().string()}});
  EXPECT_EQ(run.exitCode, EFBIG) << run.err;
  EXPECT_TRUE(std::regex_match(run.out, std::regex(Loading + "Runtime error 27 at editor/save_patterns\\.cpp:[0-9]+\\. "
                                                             "The patterns could not be saved anywhere\\.\n")))
      << run.out;
  EXPECT_EQ(game.Read("PATTERNS.BRK"), thirty);
  std::set<std::string> after = NamesIn(game.Path());
  for (const char* own : {"script.txt", "stdout.txt", "stderr.txt"}) after.erase(own);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(fs::is_empty(home.Path()));
  EXPECT_TRUE(fs::is_empty(temp.Path()));
}

TEST(LinksAroundThePatternFile, TheSaveGoesThroughOneAndNeverThroughAPlantedOne) {
  EditorGame game;
  fs::create_directory(game.Path() / "lib");
  game.Write("lib/REAL.BRK", A + B + C);
  fs::permissions(game.Path() / "lib/REAL.BRK", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("lib/REAL.BRK", game.Path() / "PATTERNS.BRK");
  game.Write("VICTIM", "precious");
  fs::create_symlink("VICTIM", game.Path() / "PATTERNS.BRK.new");
  RunResult run = game.Run(EditAndExit + ThenQuit);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(fs::is_symlink(game.Path() / "PATTERNS.BRK"));
  EXPECT_EQ(game.Read("lib/REAL.BRK"), A + C + B);
  EXPECT_EQ(fs::status(game.Path() / "lib/REAL.BRK").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(NamesIn(game.Path() / "lib"), std::set<std::string>{"REAL.BRK"});
  EXPECT_EQ(game.Read("VICTIM"), "precious");
  EXPECT_TRUE(fs::is_symlink(game.Path() / "PATTERNS.BRK.new"));
}

// Holds the lock that every save into the directory takes (not handed on
// to the program the test starts).
class SaveInProgress {
 public:
  explicit SaveInProgress(const fs::path& directory) : fd_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~SaveInProgress() { End(); }
  SaveInProgress(const SaveInProgress&) = delete;
  SaveInProgress& operator=(const SaveInProgress&) = delete;
  void End() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// The script dumps "ready.bin" just before its click on Exit, so the save
// is under way a moment later; then it waits for the lock.
const std::string ReadyThenExit = OpenBrowser + Cut + Slot(2) + InsertAfter + Slot(2) + DumpTo("ready.bin") +
                                  ExitBrowser + ThenQuit;

// A save that starts while another one holds the directory's lock, up to
// the moment it waits for it.
class ConcurrentSave : public testing::Test {
 protected:
  void SetUp() override {
    game_.Write("PATTERNS.BRK", A + B + C);
    run_.emplace(game_, ReadyThenExit);
    ASSERT_TRUE(run_->WaitForFile("ready.bin", 30s));
    ASSERT_FALSE(run_->Wait(500ms)) << "it waits while the other save goes on";
    EXPECT_EQ(game_.Read("PATTERNS.BRK"), A + B + C);
    EXPECT_EQ(game_.Read("stderr.txt"),
              "briko: PATTERNS.BRK: waiting for another program's save in the same directory to end\n");
  }

  EditorGame game_;
  SaveInProgress other_{game_.Path()};
  std::optional<BackgroundRun> run_;
};

TEST_F(ConcurrentSave, WaitsForTheOtherAndThenTakesEffect) {
  other_.End();
  EXPECT_EQ(run_->Wait(30s), 0);
  EXPECT_EQ(game_.Read("PATTERNS.BRK"), A + C + B);
}

TEST_F(ConcurrentSave, TwoWaitingEditorsBothSaveInTurnAndOneWholeListIsLeft) {
  // The first run has read its script: the second may write its own.
  BackgroundRun second(game_, OpenBrowser + Cut + Slot(1) + DumpTo("ready2.bin") + ExitBrowser + ThenQuit);
  ASSERT_TRUE(second.WaitForFile("ready2.bin", 30s));
  ASSERT_FALSE(second.Wait(500ms));
  other_.End();  // both wake up to the free lock at about the same time
  EXPECT_EQ(run_->Wait(30s), 0);
  EXPECT_EQ(second.Wait(30s), 0);
  const std::string saved = game_.Read("PATTERNS.BRK");
  EXPECT_TRUE(saved == A + C + B || saved == B + C) << saved.size() << " bytes";
  for (const std::string& name : NamesIn(game_.Path()))
    EXPECT_FALSE(name.starts_with("PATTERNS.BRK.")) << name << " is left";
}

TEST_F(ConcurrentSave, ASignalEndsTheWaitAndTheListIsRescued) {
  run_->Signal(SIGTERM);
  EXPECT_EQ(run_->Wait(30s), EINTR) << "the program ends, though the lock is still held";
  EXPECT_TRUE(std::regex_match(game_.Read("stdout.txt"),
                               std::regex(Loading + "Runtime error 4 at editor/save_patterns\\.cpp:[0-9]+\\. "
                                                    "The patterns are saved in " +
                                          (game_.Path() / "PATTERNS-RESCUE-1.BRK").string() + "\n")))
      << game_.Read("stdout.txt");
  EXPECT_EQ(game_.Read("PATTERNS-RESCUE-1.BRK"), A + C + B);
  EXPECT_EQ(game_.Read("PATTERNS.BRK"), A + B + C);
}

}  // namespace
}  // namespace briko::test
