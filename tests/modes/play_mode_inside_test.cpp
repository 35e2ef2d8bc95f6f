// Play mode run inside the test, on a headless machine whose key tests are
// watched: the pace of the game on the virtual clock, and a game cut short.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/random_piece.h"
#include "fonts/bitmap_font.h"
#include "modes/piece_log.h"
#include "modes/play_mode.h"
#include "mouse/mouse.h"
#include "patterns/pattern_list.h"
#include "platform/services/environment.h"
#include "platform/headless/headless_backend.h"
#include "platform/pc/pc.h"
#include "platform/services/services.h"
#include "screen/screen.h"
#include "tests/support/game_run.h"

namespace briko::test {
namespace {

namespace fs = std::filesystem;

// The headless backend, noting the virtual time of every key test (play
// mode tests for a key once after each piece, and once after the game to
// use up the key that ended it) and, when asked, sending itself SIGTERM at
// one of them, as a user closing the window would.
class WatchedBackend final : public Backend {
 public:
  WatchedBackend(std::unique_ptr<Backend> inner, int quitAtKeyTest)
      : inner_(std::move(inner)), quitAtKeyTest_(quitAtKeyTest) {}

  std::uint64_t NowUs() override { return inner_->NowUs(); }
  void WaitUntilUs(std::uint64_t deadlineUs) override { inner_->WaitUntilUs(deadlineUs); }
  std::uint32_t TimeOfDayMs() override { return inner_->TimeOfDayMs(); }
  MouseSample PollMouse() override { return inner_->PollMouse(); }
  void WaitForKey() override { inner_->WaitForKey(); }
  void KeyTest() override {
    keyTestsUs.push_back(inner_->NowUs());
    if (static_cast<int>(keyTestsUs.size()) == quitAtKeyTest_) std::raise(SIGTERM);
    inner_->KeyTest();
  }

  std::vector<std::uint64_t> keyTestsUs;

 private:
  std::unique_ptr<Backend> inner_;
  int quitAtKeyTest_;
};

class PlayModeInside : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(game_.Path());
    game_.Remove("PATTERNS.BRK");
    PatternListHead = nullptr;
  }
  void TearDown() override {
    if (PieceLog.fd >= 0) CloseRecordFile(PieceLog);
    CommandLine("");
    fs::current_path(previous_);
  }
  static void CommandLine(std::string argument) {
    std::string program = "briko";
    std::vector<char*> argv = {program.data()};
    if (!argument.empty()) argv.push_back(argument.data());
    SetCommandLine(static_cast<int>(argv.size()), argv.data());
  }
  // Plays one game until its closing click, or until it is stopped; gives
  // the exit code of the stop, or -1.
  int PlayOneGame(const std::string& argument, int quitAtKeyTest = 0) {
    std::string error;
    auto script = ParseScript("click 10 10\n", error);
    auto backend = std::make_unique<WatchedBackend>(MakeHeadlessBackend(std::move(*script)), quitAtKeyTest);
    watched_ = backend.get();
    InstallBackend(std::move(backend));
    if (!BackBuffer) BackBuffer = static_cast<Picture*>(TryAllocateBlock(PictureBytes));
    StartFonts();
    SetGraphicsMode();
    Mouse.Init(10, 10);
    CommandLine(argument);
    try {
      PlayMode();
    } catch (const ProgramStop& stop) {
      return stop.code;
    }
    return -1;
  }

  GameDir game_;
  fs::path previous_;
  WatchedBackend* watched_ = nullptr;
};

// Three squares dropped straight fall 19, 17 and 15 rows.
TEST_F(PlayModeInside, TenMillisecondsARowAndAHundredAfterEachPiece) {
  game_.Write("BRIKO.LOG", std::string("\x07\x13\x07\x13\x07\x13", 6));
  ASSERT_EQ(PlayOneGame("-r"), -1);
  // One after each piece, and one after the closing click for a key to use up.
  ASSERT_EQ(watched_->keyTestsUs.size(), 4u);
  EXPECT_EQ(watched_->keyTestsUs[1] - watched_->keyTestsUs[0], (17 * 10 + 100) * 1000u);
  EXPECT_EQ(watched_->keyTestsUs[2] - watched_->keyTestsUs[1], (15 * 10 + 100) * 1000u);
  EXPECT_EQ(Score, 3);
}

// [log-unbuffered] The game is stopped in the fall of its fourth piece; the
// log is never closed, yet the file already holds all four pieces.
TEST_F(PlayModeInside, AGameCutShortKeepsEveryPieceInTheLog) {
  const std::uint32_t seed = 5;
  Settings().seed = seed;
  EXPECT_EQ(PlayOneGame("-s", 3), 0);
  Settings().seed.reset();
  ASSERT_GE(PieceLog.fd, 0) << "the log is still open";
  SeedRandom(seed);
  std::string pieces;
  for (int i = 0; i < 4; ++i) {
    const PieceType type = RandomPieceType();
    pieces += static_cast<char>(type);
    pieces += static_cast<char>(RandomOrientation(type));
  }
  EXPECT_EQ(game_.Read("BRIKO.LOG"), pieces);
}

}  // namespace
}  // namespace briko::test
