/*
 * Checks the evaluator by calling it directly, from reading a log through playing games to summing
 * them up. Pattern lists are linked into a chain first and handed over as a pointer to their first
 * record, or wrapped in a PatternSet that several threads share. Most tests play the same games in
 * two ways, such as from bytes and from a file or with one thread and with eight, and want equal
 * results. The summary is checked on made-up results whose figures can be worked out by hand.
 */
#include "workbench/evaluate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/stops.h"
#include "workbench/baseline_library.h"
#include "workbench/evaluation.h"

namespace briko {
namespace {

using workbench::GameEnd;
using workbench::GameResult;
using workbench::PlayGame;

// Joins neighbours in the vector, with null at both ends. The pointers lead into the vector's own
// storage: returning the parameter moves that storage and keeps them valid, but a later copy would
// still point into the old vector, and growing it could leave them dangling. The result must
// outlive every game played with it.
std::vector<PatternRecord> Linked(std::vector<PatternRecord> records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].prev = i > 0 ? &records[i - 1] : nullptr;
    records[i].next = i + 1 < records.size() ? &records[i + 1] : nullptr;
  }
  return records;
}

// A log file read as the game goes gives every byte in order across the
// reads of its buffer, and its end where the file ends.
TEST(LogFile, GivesEveryByteInOrderAndThenItsEnd) {
  test::ScratchDirectory scratch;
  std::string bytes;
  // The bytes repeat every 251 places. No power of two is a multiple of that, so a block of such a
  // size read twice or skipped would shift the pattern and show.
  for (int i = 0; i < 200'000; ++i) bytes += static_cast<char>(i * 7 % 251);
  test::ScratchDirectory::Write("L", bytes);
  workbench::detail::LogFile log("L");
  std::string read;
  while (!log.AtEnd()) read += static_cast<char>(log.Read());
  EXPECT_EQ(read, bytes);
  EXPECT_TRUE(log.AtEnd());
  // A file that does not exist reads as an empty one.
  workbench::detail::LogFile missing("none");
  EXPECT_TRUE(missing.AtEnd());
}

TEST(PlayGame, ALogFilePlaysAsItsBytesDo) {
  test::ScratchDirectory scratch;
  const std::vector<PatternRecord> list = Linked(workbench::BaselineLibrary());
  // Covers no piece, a single one, and up to 10'000 bytes.
  for (const std::size_t pieces : {0, 1, 40, 5000}) {
    std::vector<std::uint8_t> log;
    // Steps of 5 modulo 19 give orientations 1, 6, 11, 16, 2 and so on, reaching all 19 before any
    // repeats.
    for (std::size_t i = 0; i < pieces; ++i) log.insert(log.end(), {0, static_cast<std::uint8_t>(1 + i * 5 % 19)});
    // The stream is a temporary, so the file is complete and closed at the end of this statement,
    // before PlayGame opens it. Opening it also clears what the round before wrote.
    std::ofstream("L", std::ios::binary).write(reinterpret_cast<const char*>(log.data()), static_cast<std::streamsize>(log.size()));
    const std::string name = "L";
    const GameResult fromBytes = PlayGame(list.data(), {7, &log}, 1'000'000);
    const GameResult fromFile = PlayGame(list.data(), {7, nullptr, &name}, 1'000'000);
    EXPECT_EQ(fromFile.end, fromBytes.end) << pieces;
    EXPECT_EQ(fromFile.pieces, fromBytes.pieces) << pieces;
    EXPECT_EQ(fromFile.rows, fromBytes.rows) << pieces;
    EXPECT_EQ(fromFile.score, fromBytes.score) << pieces;
  }
}

TEST(PlayGame, EndsAtThePieceLimitAndCountsEveryDecision) {
  const std::vector<PatternRecord> list = Linked(workbench::BaselineLibrary());
  const GameResult whole = PlayGame(list.data(), {46, nullptr}, 1'000'000);
  ASSERT_EQ(whole.end, GameEnd::WellFull);
  ASSERT_GT(whole.pieces, 10);
  // Each piece is either placed by one pattern or dropped straight, so the two kinds of count
  // together give the number of pieces.
  long decided = whole.straightDrops;
  for (long count : whole.decisions) decided += count;
  EXPECT_EQ(decided, whole.pieces);
  // One point a piece and 10 n n for n rows at once: from 10 to 40 a row.
  ASSERT_GT(whole.rows, 0);
  // Taking off the point for each piece leaves the points for rows. Three rows at once give 10 * 3
  // * 3 = 90, or 30 a row; the bounds are the cases of one row and of four.
  EXPECT_GE(whole.score - whole.pieces, 10 * whole.rows);
  EXPECT_LE(whole.score - whole.pieces, 40 * whole.rows);

  // The whole game has more than 10 pieces, so with a limit of 5 it is the limit that ends it.
  const GameResult cut = PlayGame(list.data(), {46, nullptr}, 5);
  EXPECT_EQ(cut.end, GameEnd::PieceLimit);
  EXPECT_EQ(cut.pieces, 5);
}

TEST(PlayGame, AnEmptyLogEndsBeforeAnyPiece) {
  const std::vector<std::uint8_t> log;
  // The log is empty but its pointer is not null, so the game must not fall back on pieces drawn
  // from the seed.
  const GameResult game = PlayGame(static_cast<const PatternRecord*>(nullptr), {0, &log}, 100);
  EXPECT_EQ(game.end, GameEnd::LogEnded);
  EXPECT_EQ(game.pieces, 0);
  EXPECT_EQ(game.score, 0);
}

// Sorted, the rows are 1, 2, 4 and 9, so the median is (2 + 4) / 2 = 3, while the mean is 16 / 4 =
// 4. In each game patterns decide 1 + 0 + 4 of 10 pieces, a share of one half. Over four games
// pattern 2 has 16 pieces and pattern 0 has 4, listed in that order; pattern 1 decided nothing and
// is left out.
TEST(Summarise, MedianSharesAndTheMostDecidingPatterns) {
  std::vector<GameResult> games(4);
  const long rows[] = {4, 1, 9, 2};
  for (std::size_t i = 0; i < games.size(); ++i) {
    games[i].rows = rows[i];
    games[i].pieces = 10;
    games[i].score = static_cast<std::int32_t>(10 + 10 * rows[i]);
    games[i].straightDrops = 5;
    games[i].decisions = {1, 0, 4};
  }
  // The other three keep the end a new GameResult starts with, which is counted as a full well.
  games[3].end = GameEnd::PieceLimit;
  const workbench::Summary summary = workbench::Summarise(games);
  EXPECT_EQ(summary.games, 4);
  EXPECT_EQ(summary.pieces, 40);
  EXPECT_EQ(summary.rows, 16);
  EXPECT_DOUBLE_EQ(summary.rowsMean, 4.0);
  EXPECT_DOUBLE_EQ(summary.rowsMedian, 3.0);
  EXPECT_EQ(summary.rowsMin, 1);
  EXPECT_EQ(summary.rowsMax, 9);
  EXPECT_DOUBLE_EQ(summary.scoreMean, 50.0);
  EXPECT_DOUBLE_EQ(summary.patternShare, 0.5);
  EXPECT_DOUBLE_EQ(summary.dropShare, 0.5);
  EXPECT_EQ(summary.wellFull, 3);
  EXPECT_EQ(summary.pieceLimit, 1);
  ASSERT_EQ(summary.patterns.size(), 2u);
  EXPECT_EQ(summary.patterns[0].index, 2);
  EXPECT_EQ(summary.patterns[0].pieces, 16);
  EXPECT_EQ(summary.patterns[1].index, 0);
}

TEST(PlayGames, ManyThreadsGiveTheResultsOfOne) {
  const std::vector<PatternRecord> list = Linked(workbench::BaselineLibrary());
  // One set serves all threads, and both it and the list it was built from must outlive the games.
  const PatternSet set(list.data());
  std::vector<workbench::GameSource> sources;
  for (std::uint32_t seed = 100; seed < 140; ++seed) sources.push_back({seed, nullptr});
  const auto one = workbench::PlayGames(set, sources, 10'000, 1);
  const auto many = workbench::PlayGames(set, sources, 10'000, 8);
  ASSERT_EQ(one.size(), many.size());
  // Results are compared by position: each must stand where its source stood, whichever thread
  // finishes first.
  for (std::size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].score, many[i].score);
    EXPECT_EQ(one[i].well.cells, many[i].well.cells);
    EXPECT_EQ(one[i].decisions, many[i].decisions);
  }
}

}  // namespace
}  // namespace briko
