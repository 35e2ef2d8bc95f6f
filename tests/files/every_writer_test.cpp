// Every command that writes a file in place of another, against everything
// that may stand under the name it writes: a link is written through (the
// file it names gets the bytes and keeps its mode), and whatever is not a
// regular file the user may write is refused with the reason and left as
// it was. The runs drop to an ordinary user when the tests run as root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <thread>
#include <tuple>
#include <ostream>

#include "tests/editor/editor_script.h"

namespace briko::test {
namespace {

namespace fs = std::filesystem;

// Becomes part of the gameOut patterns as well, where its dots match any character, themselves
// included.
const std::string Loading = "загружаемси...\n";
// Records that differ in one argument, so the bytes of a saved list show the order of its entries.
const std::string A = FileRecord(19, 2), B = FileRecord(19, 3), C = FileRecord(19, 4);
// Begins with a space because it is appended straight to the last argument of a command.
const std::string Tiny =
    " --rounds 1 --statistics-games 1 --fitness-games 1 --candidates 1 --kept 1 --max-pieces 50 --test-games 0 --jobs 1";
// 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement that
// drops the old mode is noticed.
constexpr fs::perms Mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
constexpr fs::perms ReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// Empty arguments select the editor branch of the test, so a command of the pattern program needs
// a non-empty string here. The target must be the same name that the arguments mention.
struct Writer {
  const char* name;
  std::string target;     // the name it writes
  std::string arguments;  // briko-patterns' arguments; none for the editor's save
};
// Named by its case in a failure report, not by its bytes.
void PrintTo(const Writer& c, std::ostream* out) { *out << c.name; }

const Writer Writers[] = {
    {"Import", "T.BRK", "import one.txt T.BRK"},
    {"Front", "T.BRK", "front A.BRK B.BRK T.BRK"},
    {"Expand", "T.BRK", "expand keys.txt T.BRK"},
    {"LearnOut", "T.BRK", "learn --out T.BRK" + Tiny},
    {"LearnKeys", "T.txt", "learn --out O.BRK --keys T.txt" + Tiny},
    {"LearnState", "T.txt", "learn --out O.BRK --state T.txt --generations 1" + Tiny},
    {"EditorSave", "PATTERNS.BRK", ""},
};

struct Kind {
  const char* name;
  // Makes it under the name; `old` is what a file there holds.
  std::function<void(const fs::path& name, const std::string& old)> make;
  // Relative to the test's directory. For the editor it counts only when gameExit is 0: a dangling
  // link names lib/NEW, yet the game stops at start-up and writes nothing.
  const char* reaches;  // the file written through it; null when it is refused
  // Compared only with the pattern program's message; the editor's output is checked against
  // gameOut.
  const char* reason;   // the refusal's reason
  // How the game's start-up and save treat it as PATTERNS.BRK.
  int gameExit;
  // Must match the whole output, so text quoted from a message needs its dots escaped.
  std::string gameOut;  // a pattern
  bool needsRoot;
};
void PrintTo(const Kind& c, std::ostream* out) { *out << c.name; }

// Has to stay above Kinds, which copies it and Loading: objects with dynamic initialisation in one
// file are built in the order of their definitions.
const std::string NotRegularAtStart = "\aCannot read PATTERNS\\.BRK: not a regular file\n";

const Kind Kinds[] = {
    {"Link",
     [](const fs::path& name, const std::string& old) {
       // The lib directory must exist by now; the test creates it before it calls make.
       const fs::path real = name.parent_path() / "lib/REAL";
       std::ofstream(real, std::ios::binary) << old;
       fs::permissions(real, Mode);
       // A relative link is resolved from the directory that holds the link, not from the working
       // directory of the program.
       fs::create_symlink("lib/REAL", name);
     },
     "lib/REAL", "", 0, Loading, false},
    {"DanglingLink", [](const fs::path& name, const std::string&) { fs::create_symlink("lib/NEW", name); }, "lib/NEW",
     "", 1, "\aCannot read PATTERNS\\.BRK: No such file or directory\n", false},
    {"ReadOnlyFile",
     [](const fs::path& name, const std::string& old) {
       // Written before the mode is lowered, since an ordinary user could not open a 0444 file for
       // writing afterwards.
       std::ofstream(name, std::ios::binary) << old;
       fs::permissions(name, ReadOnly);
     },
     nullptr, "Permission denied", EACCES,
     Loading + "Runtime error 13 at editor/save_patterns\\.cpp:[0-9]+\\. The patterns are saved in .*/PATTERNS-RESCUE-1\\.BRK\n",
     false},
    {"Pipe", [](const fs::path& name, const std::string&) { ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0); }, nullptr,
     "not a regular file", 1, NotRegularAtStart, false},
    {"DeviceNode",  // a disk that is always full
     [](const fs::path& name, const std::string&) { ::mknod(name.c_str(), S_IFCHR | 0666, makedev(1, 7)); },
     nullptr, "not a regular file", 1, NotRegularAtStart, true},
    {"Directory", [](const fs::path& name, const std::string&) { fs::create_directory(name); }, nullptr,
     "not a regular file", 1, NotRegularAtStart, false},
};

// Makes one shell word of any text. Inside single quotes nothing is special but the quote itself,
// so each one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A file that is missing or cannot be opened reads as an empty string, which the polling in
// WaitsForAnotherSaveAndSaysSo relies on.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whatever is left under a temporary name of a replacement.
std::set<std::string> TemporariesIn(const fs::path& directory) {
  std::set<std::string> left;
  // Does not descend into subdirectories, so lib has to be asked for separately. The mark may
  // stand anywhere in the name, which also finds names with something after it.
  for (const auto& entry : fs::directory_iterator(directory))
    if (entry.path().filename().string().find(".new") != std::string::npos) left.insert(entry.path().string());
  return left;
}

// A directory of the pattern program's inputs: a text and two pattern files,
// and the keys and state of a learning run of no generation.
class PatternsPlace {
 public:
  PatternsPlace() : path_(fs::temp_directory_path() / ("briko-writers-" + std::to_string(std::random_device{}()))) {
    fs::create_directory(path_);
    std::string text = "orientation 19\n";
    for (int row = 0; row < 10; ++row) text += "----------\n";
    Write("one.txt", text);
    Write("A.BRK", A);
    Write("B.BRK", B + C);
    // Makes keys.txt for Expand and state.txt for LearnState. It runs as the test's own user
    // because through_ is still empty. EXPECT is used since ASSERT returns from the function,
    // which a constructor does not allow.
    EXPECT_EQ(Run("learn --out O.BRK --keys keys.txt --state state.txt --generations 0" + Tiny).exitCode, 0);
    fs::remove(path_ / "O.BRK");
  }
  ~PatternsPlace() {
    // The overload with an error code does not throw on a failed removal, which would end the test
    // program if it left a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the same directory a second time, or while the other object still uses it.
  PatternsPlace(const PatternsPlace&) = delete;
  PatternsPlace& operator=(const PatternsPlace&) = delete;

  const fs::path& Path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  RunResult Run(const std::string& arguments) const {
    // A program that blocks, for instance on opening a pipe, is ended after 60 seconds with status
    // 124, which neither expected exit code matches. The shell opens the output files itself,
    // before setpriv changes the user.
    const std::string command = "cd " + Quote(path_.string()) + " && timeout 60 " + through_ + BRIKO_GAME_DIR +
                                "/briko-patterns " + arguments + " </dev/null >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(path_ / "stdout.txt"),
            ReadFile(path_ / "stderr.txt")};
  }
  void RunAsOrdinaryUser() {
    // Created first, so that they are already in the directory when it is handed over.
    for (const char* own : {"stdout.txt", "stderr.txt"}) Write(own, "");
    GiveToRunUser(path_);
    // Without root there is no user to change to, and the program runs as whoever runs the tests.
    if (::geteuid() == 0) through_ = "setpriv --reuid=nobody --regid=nogroup --clear-groups -- ";
  }

 private:
  fs::path path_;
  std::string through_;
};

// Each writer meets each kind: 7 writers and 6 kinds give 42 cases.
class EveryWriter : public testing::TestWithParam<std::tuple<Writer, Kind>> {};

TEST_P(EveryWriter, WritesThroughLinksAndRefusesWhatItMayNotReplace) {
  const auto& [writer, kind] = GetParam();
  if (kind.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "only root may make a device node";
  const bool editor = writer.arguments.empty();
  // Only one of the two is built. Both are declared out here so that the directory lives until the
  // last check.
  std::optional<EditorGame> game;
  std::optional<PatternsPlace> patterns;
  fs::path place;
  if (editor) place = game.emplace().Path();
  else place = patterns.emplace().Path();
  // The editor must be able to load its list, and LearnState gets the state saved by the
  // constructor's run. The other targets start with bytes that the finished output must differ
  // from.
  const std::string old = editor ? A + B + C : writer.name == std::string("LearnState") ? ReadFile(place / "state.txt")
                                                                                       : "old\n";
  fs::create_directory(place / "lib");
  kind.make(place / writer.target, old);
  // Does not follow links, so a link is recorded as a link and not as the file it names.
  const fs::file_status before = fs::symlink_status(place / writer.target);
  // The result of mknod is not checked where it is called; a node that is absent here means the
  // call was refused, as can happen to root in a container.
  if (kind.needsRoot && before.type() == fs::file_type::not_found)
    GTEST_SKIP() << "this system does not let root make a device node";

  RunResult run;
  if (editor) {
    for (const char* own : {"script.txt", "stdout.txt", "stderr.txt"}) game->Write(own, "");
    game->RunAsOrdinaryUser();
    // Cutting slot 2 turns A B C into A C, and inserting after slot 2 gives A C B. HOME and TMPDIR
    // point into the test's directory, so a rescue file there is removed with it.
    run = game->Run(OpenBrowser + Cut + Slot(2) + InsertAfter + Slot(2) + ExitBrowser + ExitProgram,
                    {{"HOME", place.string()}, {"TMPDIR", place.string()}});
  } else {
    // Comes after kind.make, which needs the test's own user: only root can make a device node.
    patterns->RunAsOrdinaryUser();
    run = patterns->Run(writer.arguments);
  }

  const bool written = kind.reaches != nullptr && !(editor && kind.gameExit != 0);
  if (editor) {
    EXPECT_EQ(run.exitCode, kind.gameExit) << run.out;
    EXPECT_TRUE(std::regex_match(run.out, std::regex(kind.gameOut.empty() ? "" : kind.gameOut))) << run.out;
  } else if (written) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
  } else {
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "briko-patterns: " + writer.target + ": cannot be written: " + kind.reason + "\n");
  }
  // A save that renamed its new file over the link would leave a regular file here. Pipes and
  // device nodes get no check of their contents, as opening a pipe without a writer would block.
  EXPECT_EQ(fs::symlink_status(place / writer.target).type(), before.type()) << "it is what it was";
  if (written) {
    const std::string now = ReadFile(place / kind.reaches);
    if (editor) EXPECT_EQ(now, A + C + B);
    EXPECT_FALSE(now.empty());
    EXPECT_NE(now, old);
    // Only this file existed before the run; lib/NEW has no earlier mode to keep.
    if (kind.reaches == std::string("lib/REAL")) EXPECT_EQ(fs::status(place / kind.reaches).permissions(), Mode);
  } else if (kind.reaches != nullptr) {
    EXPECT_FALSE(fs::exists(place / kind.reaches)) << "nothing is made at the link's end";
  } else if (before.type() == fs::file_type::regular) {
    EXPECT_EQ(ReadFile(place / writer.target), old);
    EXPECT_EQ(fs::status(place / writer.target).permissions(), ReadOnly);
  } else if (before.type() == fs::file_type::directory) {
    EXPECT_TRUE(fs::is_empty(place / writer.target));
  }
  // Both directories are searched, because a temporary file could stand beside the link or beside
  // the file it names.
  EXPECT_EQ(TemporariesIn(place), std::set<std::string>{});
  EXPECT_EQ(TemporariesIn(place / "lib"), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(CommandsAndTargets, EveryWriter, testing::Combine(testing::ValuesIn(Writers), testing::ValuesIn(Kinds)),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs distinct names, so the name fields must keep to that. An
                           // example is Import_Link.
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The pattern program's write waits for a save into the same directory
// that holds the lock, says so, and then takes effect.
TEST(PatternsProgramWrite, WaitsForAnotherSaveAndSaysSo) {
  PatternsPlace place;
  // An flock lock belongs to the open file description. Without O_CLOEXEC the background program
  // would inherit a copy of the descriptor, and closing it here would not release the lock.
  const int directory = ::open(place.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(directory, LOCK_EX), 0);
  // Runs in the background so that system returns at once. The status is written only after the
  // program has ended, so text in status.txt marks the end.
  const std::string command = "cd " + Quote(place.Path().string()) + " && (" + BRIKO_GAME_DIR +
                              "/briko-patterns import one.txt T.BRK 2>stderr.txt; echo $? >status.txt) &";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto ended = [&](std::chrono::milliseconds within) {
    for (auto waited = std::chrono::milliseconds(0); waited < within; waited += std::chrono::milliseconds(20)) {
      // Tests for content, not existence: the shell creates the file a moment before echo fills
      // it.
      if (!ReadFile(place.Path() / "status.txt").empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  };
  // Uses up the full 500 ms when the program waits as it should, which also gives it time to write
  // the message checked below.
  EXPECT_FALSE(ended(std::chrono::milliseconds(500))) << "it waits while the other save goes on";
  EXPECT_FALSE(fs::exists(place.Path() / "T.BRK"));
  EXPECT_EQ(ReadFile(place.Path() / "stderr.txt"),
            "briko-patterns: T.BRK: waiting for another program's save in the same directory to end\n");
  ::close(directory);
  // Closing the descriptor has released the lock, so the program can now go on.
  ASSERT_TRUE(ended(std::chrono::seconds(30)));
  EXPECT_EQ(ReadFile(place.Path() / "status.txt"), "0\n");
  EXPECT_EQ(ReadFile(place.Path() / "T.BRK").size(), 109u);
}

}  // namespace
}  // namespace briko::test
