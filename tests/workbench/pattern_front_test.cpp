/*
 * Checks how two pattern lists are joined: the first list's records go ahead of the second's, both
 * in their own order, records of orientation 0 drop out, and the bytes from 101 on are zeroed. One
 * test calls the joining function directly. The others run the front command on files in a test
 * directory and check the exit code, the messages and the files left behind.
 */
#include "workbench/pattern_front.h"

#include <gtest/gtest.h>

#include "tests/support/game_run.h"
#include "tests/workbench/workbench_run.h"

namespace briko {
namespace {

using workbench::PutInFront;

// A record told apart by its orientation and first cell, with junk in its
// link fields as an old file may hold.
PatternFileRecord Record(std::uint8_t orientation, std::uint8_t firstCell) {
  PatternFileRecord record;
  record.fill(1);
  record[0] = orientation;
  record[1] = firstCell;
  for (std::size_t i = 101; i < record.size(); ++i) record[i] = 0xAB;
  return record;
}
// Turns an input record into the one expected after joining: the orientation and the 100 cells
// stay, the 0xAB link bytes become 0. It works on a copy, so the record used as input keeps its
// junk.
PatternFileRecord Clean(PatternFileRecord record) {
  std::fill(record.begin() + 101, record.end(), 0);
  return record;
}

TEST(PutInFront, TheFirstListsPatternsLeadAndEmptyRecordsGo) {
  // a and c share orientation 3 and differ only in the first cell, so mixing up records of equal
  // orientation would show.
  const PatternFileRecord a = Record(3, 2), b = Record(19, 3), c = Record(3, 4), d = Record(7, 5);
  const PatternFileRecord empty = Record(0, 2);
  const struct {
    std::vector<PatternFileRecord> front, rest, expected;
  } cases[] = {
      {{}, {}, {}},
      {{empty}, {empty, empty}, {}},
      {{a, b}, {}, {Clean(a), Clean(b)}},
      {{}, {c, d}, {Clean(c), Clean(d)}},
      {{empty, b, empty, a}, {d, empty, c}, {Clean(b), Clean(a), Clean(d), Clean(c)}},
      // A pattern in both lists stays in both places: the later copy just never decides.
      {{a}, {c, a}, {Clean(a), Clean(c), Clean(a)}},
  };
  for (const auto& c : cases) EXPECT_EQ(PutInFront(c.front, c.rest), c.expected);
}

std::string Bytes(const std::vector<PatternFileRecord>& records) {
  std::string bytes;
  for (const PatternFileRecord& record : records) bytes.append(record.begin(), record.end());
  return bytes;
}

// The output is also the second input, so its records must be read before it is replaced. Four
// records go in and three come out, because the empty one is dropped.
TEST(PatternsProgram, FrontPutsOnesOwnPatternsAheadOfTheLibraryInPlace) {
  test::GameDir dir;
  const PatternFileRecord mine = Record(15, 5), library1 = Record(2, 3), library2 = Record(11, 2);
  dir.Write("MINE.BRK", Bytes({mine, Record(0, 1)}));  // as the browser saves: an empty record may follow
  dir.Write("PATTERNS.BRK", Bytes({library1, library2}));
  const test::RunResult result = test::RunPatterns(dir, {"front", "MINE.BRK", "PATTERNS.BRK", "PATTERNS.BRK"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "3 patterns written to PATTERNS.BRK\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(dir.Read("PATTERNS.BRK"), Bytes({Clean(mine), Clean(library1), Clean(library2)}));
  EXPECT_FALSE(dir.Exists("PATTERNS.BRK.new"));
}

TEST(PatternsProgram, FrontRefusesWhatItCannotReadAndWritesNothing) {
  test::GameDir dir;
  dir.Write("A.BRK", Bytes({Record(1, 2)}));
  dir.Write("SHORT.BRK", "abc");
  // Wrong arguments end with 2, a missing file or one of the wrong size with 1.
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string error;
  } cases[] = {
      {{"front", "A.BRK", "OUT.BRK"}, 2,
       "briko-patterns: front takes two pattern files and the file to write; see \"briko-patterns front --help\"\n"},
      {{"front", "NONE.BRK", "A.BRK", "OUT.BRK"}, 1, "briko-patterns: NONE.BRK: cannot be read: No such file or directory\n"},
      {{"front", "A.BRK", "SHORT.BRK", "OUT.BRK"}, 1,
       "briko-patterns: SHORT.BRK: 3 bytes is not a whole number of 109-byte pattern records\n"},
  };
  for (const auto& c : cases) {
    const test::RunResult result = test::RunPatterns(dir, c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.err, c.error);
    EXPECT_FALSE(dir.Exists("OUT.BRK"));
  }
}

}  // namespace
}  // namespace briko
