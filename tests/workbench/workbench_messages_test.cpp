// What the workbench says on success: what it wrote, and what it shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/game_run.h"
#include "tests/workbench/workbench_run.h"
#include "tools/patterns/piece_names.h"

namespace briko {
namespace {

// Builds one 109-byte pattern file record by hand: byte 0 is the orientation, bytes 1 to 100 the
// cells, all given code 1, and the last 8 bytes stay zero. Joining such strings makes a longer
// pattern file.
std::string Record(std::uint8_t orientation) {
  std::string record(109, '\0');
  record[0] = static_cast<char>(orientation);
  std::fill(record.begin() + 1, record.begin() + 101, '\1');
  return record;
}

// The cases share one directory, and each must succeed with nothing on standard error. They cover
// the singular, the plural and the comma in thousands. An empty file counts as a list of no
// patterns, so joining it to one record reports 1.
TEST(PatternsProgram, CommandsThatWriteAFileSayWhatTheyWrote) {
  test::GameDir dir;
  dir.Write("ONE.BRK", Record(2));
  dir.Write("NONE.BRK", "");
  const struct {
    std::vector<std::string> arguments;
    std::string out;
  } cases[] = {
      {{"front", "ONE.BRK", "NONE.BRK", "OUT.BRK"}, "1 pattern written to OUT.BRK\n"},
      {{"front", "ONE.BRK", "ONE.BRK", "TWO.BRK"}, "2 patterns written to TWO.BRK\n"},
      {{"expand", std::string(BRIKO_SOURCE_DIR) + "/assets/patterns.keys", "SHIPPED.BRK"},
       "7,650 patterns written to SHIPPED.BRK\n"},
  };
  for (const auto& c : cases) {
    const test::RunResult result = test::RunPatterns(dir, c.arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }
  // Checks the count in the message against the file itself, which the last case above has to have
  // written.
  EXPECT_EQ(dir.Read("SHIPPED.BRK").size(), 7650u * 109);
}

TEST(PatternsProgram, ShowNamesThePieceAndHowItLies) {
  test::GameDir dir;
  dir.Write("P.BRK", Record(2) + Record(15) + Record(19));
  const test::RunResult result = test::RunPatterns(dir, {"show", "P.BRK"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  for (const char* line : {"pattern 1: orientation 2, the long bar, upright, piece type 1;",
                           "pattern 2: orientation 15, the T, point up, piece type 6;",
                           "pattern 3: orientation 19, the square, piece type 7;"})
    EXPECT_THAT(result.out, testing::HasSubstr(line));
}

// A learning run says at once what it does first, and ends by testing the
// list beside the game's own list, when there is one, on the same seeds.
TEST(PatternsProgram, LearnSaysWhatItDoesAndComparesWithTheGamesList) {
  // The run is made with and without the game's list, since the comparison line may appear only in
  // the first case.
  for (bool gamesList : {true, false}) {
    test::GameDir dir;  // without a PATTERNS.BRK
    if (gamesList) dir.Write("PATTERNS.BRK", Record(2));
    const test::RunResult result =
        test::RunPatterns(dir, {"learn", "--out", "L.BRK", "--rounds", "1", "--statistics-games", "2", "--test-games",
                                "2", "--max-pieces", "2000", "--jobs", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // rfind with position 0 tests for a prefix, so the announcement must be the very first thing
    // on standard error.
    EXPECT_EQ(result.err.rfind("learning: 1 round of 2 games of statistics first, then no search;", 0), 0u)
        << result.err;
    EXPECT_THAT(result.out, testing::HasSubstr("patterns written to L.BRK\n"));
    EXPECT_THAT(result.out, testing::HasSubstr("held-out seeds 1 to 2: "));
    const std::string comparison = "the game's list, " + (dir.Path() / "PATTERNS.BRK").string() + ", on the same seeds: ";
    if (gamesList)
      EXPECT_THAT(result.out, testing::ContainsRegex(comparison + "[0-9.]+ rows a game; the learned list removes [0-9.]+ % (more|fewer)\n"));
    else
      EXPECT_THAT(result.out, testing::Not(testing::HasSubstr("the game's list")));
  }
}

// Collects the names in a set, where a repeated name would be lost, and so finds duplicates by its
// size at the end.
TEST(OrientationNames, TellEveryOrientationApartAndNameItsPiece) {
  const char* pieces[] = {"the long bar", "the L", "the mirrored L", "the skew", "the mirrored skew", "the T",
                          "the square"};
  std::set<std::string> names;
  for (Orientation o = 1; o <= OrientationCount; ++o) {
    const std::string name = workbench::OrientationName(o);
    names.insert(name);
    // Piece types count from 1, the array from 0: type 6 is "the T" at index 5.
    const std::string piece = pieces[TypeOf(o) - 1];
    EXPECT_EQ(name.rfind(piece, 0), 0u) << o;
    // After the piece comes either nothing, as in "the square", or a comma and how it lies, as in
    // "the T, point up". A longer word that merely starts the same fails.
    EXPECT_TRUE(name.size() == piece.size() || name[piece.size()] == ',') << o;
  }
  EXPECT_EQ(names.size(), std::size_t{OrientationCount});
}

}  // namespace
}  // namespace briko
