// "-s" and "-r" with a BRIKO.LOG that cannot be used: a directory, a pipe,
// a log another game records, one without read permission. The program
// says so, never waits on it, and otherwise behaves as with a log that
// cannot be created or is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <ostream>

#include "tests/modes/mode_fixtures.h"

namespace briko::test {
namespace {

namespace fs = std::filesystem;

const std::string Loading = "загружаемси...\n";
const std::string OneGame = ToPlayMode + "sync\ndump end.dump\nclick 10 10\n" + ExitFromMenu;

// Holds the lock a recording game holds on its log.
class Recorder {
 public:
  explicit Recorder(const fs::path& log) : fd_(::open(log.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)) {
    EXPECT_EQ(::write(fd_, "keep", 4), 4);
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~Recorder() { ::close(fd_); }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

 private:
  int fd_;
};

struct LogCase {
  const char* name;
  std::function<void(GameDir&)> make;
  const char* reason;  // nullptr: nothing is said
};
// Named by its case in a failure report, not by its bytes.
void PrintTo(const LogCase& c, std::ostream* out) { *out << c.name; }

void MakeDirectory(GameDir& g) { fs::create_directory(g.Path() / "BRIKO.LOG"); }
void MakePipe(GameDir& g) { ASSERT_EQ(::mkfifo((g.Path() / "BRIKO.LOG").c_str(), 0666), 0); }
// A pipe that the program opened would hold it until a timeout ends it.
constexpr char BoundedRun[] = "timeout 60";

class RecordingRefused : public testing::TestWithParam<LogCase> {};

TEST_P(RecordingRefused, SaysWhyAndStopsAtTheFirstPiece) {
  const LogCase& c = GetParam();
  GameDir game;
  game.RunThrough(BoundedRun);
  std::optional<Recorder> other;
  if (c.make) c.make(game);
  else other.emplace(game.Path() / "BRIKO.LOG");
  RunResult run = game.Run(OneGame, {{"BRIKO_SEED", "7"}}, {"-s"});
  EXPECT_EQ(run.exitCode, 103) << run.err;
  EXPECT_TRUE(std::regex_match(run.out, std::regex(Loading + "\aCannot record BRIKO.LOG: " + c.reason +
                                                   "\nRuntime error 103 at modes/piece_log\\.cpp:[0-9]+\\.\n")))
      << run.out;
  if (other) {
    EXPECT_EQ(game.Read("BRIKO.LOG"), "keep") << "the other game's log is untouched";
  }
}

INSTANTIATE_TEST_SUITE_P(Logs, RecordingRefused,
                         testing::Values(LogCase{"Directory", MakeDirectory, "not a regular file"},
                                         LogCase{"Pipe", MakePipe, "not a regular file"},
                                         LogCase{"RecordedByAnotherGame", nullptr, "in use by another program"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReplayRefused : public testing::TestWithParam<LogCase> {};

TEST_P(ReplayRefused, SaysWhyAndPlaysAsWithoutALog) {
  const LogCase& c = GetParam();
  GameDir without;
  RunResult plain = without.Run(OneGame, {{"BRIKO_SEED", "7"}});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;

  GameDir game;
  game.RunThrough(BoundedRun);
  c.make(game);
  RunResult run = game.Run(OneGame, {{"BRIKO_SEED", "7"}}, {"-r"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, Loading + (c.reason ? std::string("\aCannot read BRIKO.LOG: ") + c.reason + "\n" : ""));
  EXPECT_TRUE(game.Dump("end.dump").bytes == without.Dump("end.dump").bytes) << "the same random game";
}

INSTANTIATE_TEST_SUITE_P(
    Logs, ReplayRefused,
    testing::Values(LogCase{"Missing", [](GameDir&) {}, nullptr},
                    LogCase{"Directory", MakeDirectory, "not a regular file"},
                    LogCase{"Pipe", MakePipe, "not a regular file"},
                    LogCase{"NoReadPermission",
                            [](GameDir& g) {
                              g.Write("BRIKO.LOG", std::string("\x07\x13", 2));
                              fs::permissions(g.Path() / "BRIKO.LOG", fs::perms::none);
                              g.RunAsOrdinaryUser();
                            },
                            "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace briko::test
