// "briko-patterns eval --losses N": the shortest games' last placements and
// the placements left to catch-alls or the straight drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/workbench/workbench_run.h"
#include "workbench/baseline_library.h"
#include "workbench/evaluate.h"

namespace briko {
namespace {

using test::GameDir;
using test::RunPatterns;

using test::Linked;

TEST(EvalLosses, ShowsTheShortestGamesEndsAndCountsWhatNoNeighbourDecided) {
  // The baseline with what its patterns state beside the piece taken out:
  // every piece is then placed by a catch-all or dropped straight.
  std::vector<PatternRecord> underThePiece = workbench::BaselineLibrary();
  // Works column by column: a column of the 10 by 10 pattern without a piece cell is set to
  // CellAny throughout, the others stay untouched. The search must finish before the clearing
  // starts, since a piece cell may sit in the last row.
  for (PatternRecord& pattern : underThePiece)
    for (int c = 1; c <= 10; ++c) {
      bool pieceColumn = false;
      for (int r = 1; r <= 10; ++r) pieceColumn = pieceColumn || pattern.Cell(c, r) == CellPiece;
      for (int r = 1; r <= 10 && !pieceColumn; ++r) pattern.Cell(c, r) = CellAny;
    }
  const std::vector<PatternRecord> records = Linked(underThePiece);
  GameDir dir;
  dir.Write("BASE.BRK", test::PatternFileBytes(records));
  struct Game {
    std::uint32_t seed;
    workbench::GameResult result;
  };
  std::vector<Game> games;
  // Counts the pieces of all ten games, because the line about catch-alls covers the whole run and
  // not just the games shown.
  long pieces = 0;
  for (std::uint32_t seed = 40; seed < 50; ++seed) {
    games.push_back({seed, workbench::PlayGame(records.data(), {seed, nullptr}, 100'000)});
    pieces += games.back().result.pieces;
  }
  // Fewest pieces first, then fewest rows: 30 pieces with 5 rows come before 30 with 7. Games
  // equal in both keep the order of their seeds, which only a stable sort promises.
  std::stable_sort(games.begin(), games.end(), [](const Game& a, const Game& b) {
    return a.result.pieces != b.result.pieces ? a.result.pieces < b.result.pieces : a.result.rows < b.result.rows;
  });

  const test::RunResult run =
      RunPatterns(dir, {"eval", "BASE.BRK", "--games", "10", "--seed", "40", "--jobs", "2", "--losses", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string& out = run.out;
  const std::size_t first = out.find("seed " + std::to_string(games[0].seed) + ": " +
                                     std::to_string(games[0].result.pieces) + " pieces, " +
                                     std::to_string(games[0].result.rows) + " rows removed\n");
  const std::size_t second = out.find("seed " + std::to_string(games[1].seed) + ": " +
                                      std::to_string(games[1].result.pieces) + " pieces, " +
                                      std::to_string(games[1].result.rows) + " rows removed\n");
  ASSERT_NE(first, std::string::npos) << out;
  ASSERT_NE(second, std::string::npos) << out;
  // The shortest game has to be printed first.
  EXPECT_LT(first, second);
  // Pieces are numbered from 1, so the last placement carries the game's piece count.
  EXPECT_NE(out.find("piece " + std::to_string(games[0].result.pieces) + "\n"), std::string::npos) << out;

  // Four placements a game, each a picture of the well with the piece's four cells.
  std::istringstream lines(out);
  std::string line;
  long pieceCells = 0, wellRows = 0;
  while (std::getline(lines, line))
    if (line.starts_with("  |")) {
      ++wellRows;
      pieceCells += std::count(line.begin(), line.end(), '@');
    }
  // Four pictures of 20 rows share the same 20 lines, side by side, so two games give 40 lines and
  // not 160. The piece cells are still counted for each picture: 2 games, 4 placements and 4 cells
  // make 32.
  EXPECT_EQ(wellRows, 2 * 20);
  EXPECT_EQ(pieceCells, 2 * 4 * 4);
  // Once nothing beside the piece is stated, no placement can count as decided by a neighbour, so
  // the share must be exactly 100.00 %.
  EXPECT_NE(out.find("pieces left to a catch-all or the straight drop: " + std::to_string(pieces) + ", 100.00 % of all\n"),
            std::string::npos)
      << out;
}

// A count of 0 is refused like a missing one, and --json rules the option out even with a good
// count. Each time the error names --losses and nothing reaches standard output.
TEST(EvalLosses, RefusedWithJsonAndWithoutACount) {
  GameDir dir;
  dir.Write("BASE.BRK", test::PatternFileBytes(workbench::BaselineLibrary()));
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"eval", "BASE.BRK", "--losses", "2", "--json"},
        std::vector<std::string>{"eval", "BASE.BRK", "--losses", "0"},
        std::vector<std::string>{"eval", "BASE.BRK", "--losses"}}) {
    const test::RunResult run = RunPatterns(dir, arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("--losses"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace briko
