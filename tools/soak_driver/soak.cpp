// Plays play mode game after game in one process, on the headless machine,
// until a number of pieces have entered the well: random games, games
// recorded with "-s" and their replays with "-r", which must end with the
// recorded score. Between games it samples the memory in use; every game
// must end with the same heap as the first, and the resident size is
// reported. A sanitized build checks for leaks at exit as well.
//   briko_soak [pieces]     (100000 by default)
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "modes/play_mode.h"
#include "mouse/mouse.h"
#include "patterns/pattern_file.h"
#include "platform/services/environment.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/services.h"
#include "screen/screen.h"
#include "shell/shell.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator does not fill mallinfo; it answers this instead.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace briko {
namespace {

// Counts the pieces: play mode tests for a waiting key once after every
// piece it has played, and at no other time.
class PieceCountingBackend final : public Backend {
 public:
  explicit PieceCountingBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}
  MouseDriverKind DriverKind() override { return inner_->DriverKind(); }
  std::uint64_t NowUs() override { return inner_->NowUs(); }
  void WaitUntilUs(std::uint64_t deadlineUs) override { inner_->WaitUntilUs(deadlineUs); }
  std::uint32_t TimeOfDayMs() override { return inner_->TimeOfDayMs(); }
  MouseSample PollMouse() override { return inner_->PollMouse(); }
  void KeyTest() override {
    ++pieces;
    inner_->KeyTest();
  }
  void WaitForKey() override { inner_->WaitForKey(); }

  long pieces = 0;

 private:
  std::unique_ptr<Backend> inner_;
};

struct Memory {
  long rssKb = 0, peakKb = 0;    // VmRSS and VmHWM
  std::size_t mallocBytes = 0;   // in use by the allocator
  std::size_t gameHeapBytes = 0; // the game's own heap blocks
};

long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  long value = 0;
  while (status >> name) {
    if (name == field + ":") {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

Memory Sample() {
  Memory m;
  m.rssKb = StatusKb("VmRSS");
  m.peakKb = StatusKb("VmHWM");
#if defined(__SANITIZE_ADDRESS__)
  m.mallocBytes = __sanitizer_get_current_allocated_bytes();
#else
  m.mallocBytes = mallinfo2().uordblks;
#endif
  m.gameHeapBytes = HeapInUse();
  return m;
}

void PrintMemory(const char* when, const Memory& m) {
  std::printf("%-6s RSS %6ld KB, peak %6ld KB, malloc in use %9zu bytes, game heap %6zu bytes\n", when,
              m.rssKb, m.peakKb, m.mallocBytes, m.gameHeapBytes);
}

enum class Kind { Random, Record, Replay };

struct GameResult {
  long pieces;
  std::int32_t score;
};

// One game of play mode, from its black screen to the closing click.
GameResult PlayGame(Kind kind, std::uint32_t seed) {
  std::string error;
  auto script = ParseScript("click 10 10\n", error);
  auto counting = std::make_unique<PieceCountingBackend>(MakeHeadlessBackend(std::move(*script)));
  PieceCountingBackend& backend = *counting;
  InstallBackend(std::move(counting));
  Settings().seed = seed;
  static char program[] = "briko", record[] = "-s", replay[] = "-r";
  char* argv[] = {program, kind == Kind::Record ? record : replay, nullptr};
  SetCommandLine(kind == Kind::Random ? 1 : 2, argv);
  SetGraphicsMode();
  Mouse.Init(10, 10);
  PlayMode();
  return {backend.pieces, Score};
}

int Soak(long wantedPieces) {
  InstallBackend(MakeHeadlessBackend({}));
  StartModules();
  std::printf("patterns: %s\n", std::filesystem::file_size(std::string(PatternFileName)) > 0 ? "loaded" : "none");
  long pieces = 0;
  long games = 0;
  Memory first;
  std::int32_t recordedScore = 0;
  for (std::uint32_t round = 1; pieces < wantedPieces; ++round) {
    for (Kind kind : {Kind::Random, Kind::Record, Kind::Replay}) {
      const GameResult game = PlayGame(kind, round);
      pieces += game.pieces;
      ++games;
      if (kind == Kind::Record) recordedScore = game.score;
      if (kind == Kind::Replay && game.score != recordedScore) {
        std::printf("FAIL: game %ld replayed to score %d, recorded %d\n", games, game.score, recordedScore);
        return 1;
      }
      const Memory now = Sample();
      if (games == 1) {
        first = now;
        PrintMemory("start", first);
      } else if (now.gameHeapBytes != first.gameHeapBytes || now.mallocBytes > first.mallocBytes + 4096) {
        PrintMemory("grown", now);
        std::printf("FAIL: memory in use grew by game %ld\n", games);
        return 1;
      }
    }
  }
  PrintMemory("end", Sample());
  std::printf("%ld pieces in %ld games\n", pieces, games);
  return 0;
}

// A private copy of the game directory, with a pattern file.
void EnterGameCopy() {
  std::string dir = (std::filesystem::temp_directory_path() / "briko-soak-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) std::exit(2);
  for (const auto& entry : std::filesystem::directory_iterator(BRIKO_GAME_DIR))
    if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), std::filesystem::path(dir) / entry.path().filename());
  std::filesystem::current_path(dir);
  if (!std::filesystem::exists(PatternFileName)) {
    std::printf("no shipped PATTERNS.BRK: using the seed patterns of every orientation\n");
    std::filesystem::copy_file(BRIKO_STAND_IN_PATTERNS, PatternFileName);
  }
}

}  // namespace
}  // namespace briko

int main(int argc, char** argv) {
  const long pieces = argc > 1 ? std::atol(argv[1]) : 100000;
  int result = 1;
  try {
    briko::EnterGameCopy();
    const std::filesystem::path dir = std::filesystem::current_path();
    try {
      result = briko::Soak(pieces);
    } catch (const briko::ProgramStop& stop) {
      std::printf("FAIL: the program stopped with exit code %d\n", stop.code);
    }
    std::filesystem::remove_all(dir);
  } catch (const std::exception& error) {
    std::printf("FAIL: %s\n", error.what());
  }
  return result;
}
