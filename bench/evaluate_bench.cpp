// Pieces a second of the evaluator on one core, over a fixed set of seeds,
// the fast matcher against the game's own on the wells such games make, and
// the time the fast matcher takes to index the list.
// The list is the file BRIKO_BENCH_PATTERNS names, else the game directory's
// PATTERNS.BRK when there is one, else the generated baseline library.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/movement.h"
#include "board/random_piece.h"
#include "workbench/baseline_library.h"
#include "workbench/evaluate.h"
#include "workbench/pattern_bytes.h"

namespace briko::workbench {
namespace {

constexpr long GamePieceLimit = 20'000;
constexpr std::uint32_t SeedCount = 16;

// The benchmark's pattern list, linked.
struct BenchList {
  std::vector<PatternRecord> records;

  BenchList() {
    std::string error;
    const char* chosen = std::getenv("BRIKO_BENCH_PATTERNS");
    const std::filesystem::path file =
        chosen ? std::filesystem::path(chosen) : std::filesystem::path(BRIKO_GAME_DIR) / "PATTERNS.BRK";
    if (const auto bytes = chosen || std::filesystem::exists(file) ? ReadPatternFile(file, error) : std::nullopt) {
      records = LoadedPatterns(*bytes).Records();
    } else if (chosen) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    } else {
      records = BaselineLibrary();
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
      records[i].prev = i > 0 ? &records[i - 1] : nullptr;
      records[i].next = i + 1 < records.size() ? &records[i + 1] : nullptr;
    }
  }
  const PatternRecord* Head() const { return records.empty() ? nullptr : records.data(); }
};

const BenchList& List() {
  static const BenchList list;
  return list;
}

void PlayGames(benchmark::State& state) {
  const PatternSet set(List().Head());
  long pieces = 0;
  std::uint32_t seed = 0;
  for (auto _ : state) {
    const GameResult result = PlayGame(set, {seed, nullptr}, GamePieceLimit);
    benchmark::DoNotOptimize(result.score);
    pieces += result.pieces;
    seed = (seed + 1) % SeedCount;
  }
  state.counters["pieces/s"] = benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kIsRate);
  state.counters["patterns"] = static_cast<double>(set.Size());
  state.counters["pieces/game"] = static_cast<double>(pieces) / static_cast<double>(state.iterations());
}
BENCHMARK(PlayGames)->Unit(benchmark::kMillisecond);

// The wells of the first pieces of one game, each with its new piece at
// the entry position, as the matcher sees them.
struct Choice {
  Well well;
  Orientation o;
};
std::vector<Choice> GameChoices() {
  std::vector<Choice> choices;
  const PatternSet set(List().Head());
  RandomGenerator random;
  random.Seed(1);
  Well well;
  ResetWell(well);
  for (int piece = 0; piece < 2000; ++piece) {
    const Orientation o = RandomOrientation(RandomPieceType(random), random);
    if (!PlacePiece(SpawnColumn(o), 1, o, well)) break;
    choices.push_back({well, o});
    const Placement placement = set.ChoosePlacement(o, well).placement;
    FixPieceCells(placement.column, placement.row, placement.orientation, well);
    RemoveRowsFilledBy(placement.row, placement.orientation, well);
  }
  return choices;
}

void GameMatcher(benchmark::State& state) {
  const std::vector<Choice> choices = GameChoices();
  std::size_t i = 0;
  for (auto _ : state) {
    Well well = choices[i].well;
    benchmark::DoNotOptimize(ChoosePlacement(List().Head(), choices[i].o, well));
    i = (i + 1) % choices.size();
  }
  state.counters["choices/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(GameMatcher);

void FastMatcher(benchmark::State& state) {
  const std::vector<Choice> choices = GameChoices();
  const PatternSet set(List().Head());
  std::size_t i = 0;
  for (auto _ : state) {
    Well well = choices[i].well;
    benchmark::DoNotOptimize(set.ChoosePlacement(choices[i].o, well));
    i = (i + 1) % choices.size();
  }
  state.counters["choices/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FastMatcher);

// Indexing the list, the larger part of the game's start-up with a long one.
void IndexList(benchmark::State& state) {
  const PatternRecord* head = List().Head();
  for (auto _ : state) {
    const PatternSet set(head);
    benchmark::DoNotOptimize(set.Size());
  }
}
BENCHMARK(IndexList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace briko::workbench
