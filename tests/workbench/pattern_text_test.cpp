/*
 * Checks the text form of pattern files and the command-line program that reads and writes it. The
 * first tests call the two conversion functions directly, there and back on random records, then
 * on hand-written and malformed text. The later ones run the program in a fresh test directory and
 * check the exit code, the output and the files left behind. Exit code 2 stands for refused
 * arguments, 1 for input or output that failed. Error messages are compared whole, so rewording
 * one in the program means changing it here too.
 */
#include "workbench/pattern_text.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "board/well.h"

#include "tests/support/game_run.h"
#include "tests/workbench/workbench_run.h"

namespace briko {
namespace {

using workbench::ParsePatternText;
using workbench::PatternText;

// Builds valid records only: byte 0 is an orientation from 0 to 19 and bytes 1 to 100 are cell
// codes from 0 to 5. The link bytes after them stay 0, as parsing leaves them, or a round trip
// would not compare equal. The caller's generator moves on, so a second call with it continues the
// sequence.
std::vector<PatternFileRecord> RandomRecords(std::mt19937& random, int count) {
  std::vector<PatternFileRecord> records(static_cast<std::size_t>(count));
  for (PatternFileRecord& record : records) {
    record.fill(0);
    // The standard does not allow uniform_int_distribution on 8-bit types, so the draw is an int,
    // narrowed afterwards.
    record[0] = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 19)(random));
    for (int i = 1; i <= 100; ++i) record[i] = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 5)(random));
  }
  return records;
}

// The fixed seed makes a failure repeatable. A count of 0 checks that an empty list gives text
// that parses back to an empty list and not to an error. Records of orientation 0 can turn up
// among the random ones and must keep their cells as well.
TEST(PatternText, ParsingTheTextGivesBackEveryRecord) {
  std::mt19937 random(3);
  for (int count : {0, 1, 7, 60}) {
    const std::vector<PatternFileRecord> records = RandomRecords(random, count);
    std::string error;
    const auto text = PatternText(records, error);
    ASSERT_TRUE(text.has_value()) << error;
    const auto back = ParsePatternText(*text, error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(*back, records);
  }
}

TEST(PatternText, HandWrittenTextWithCommentsAndBlankLines) {
  const std::string text =
      "; two patterns\n"
      "\n"
      "  orientation 19   ; the square\n"
      "----------\n----------\n----------\n"
      "---oo-----  ; the piece\n"
      "---oo-----\n"
      "--S..W#---\n"
      "----------\n----------\n----------\n----------\n"
      "orientation 0\r\n"
      "oooooooooo\r\n----------\r\n----------\r\n----------\r\n----------\r\n"
      "----------\r\n----------\r\n----------\r\n----------\r\n----------\r\n";
  std::string error;
  const auto records = ParsePatternText(text, error);
  ASSERT_TRUE(records.has_value()) << error;
  ASSERT_EQ(records->size(), 2u);
  PatternRecord square;
  PatternFromFileRecord((*records)[0], square);
  EXPECT_EQ(square.orientation, 19);
  EXPECT_EQ(square.Cell(4, 4), CellPiece);
  EXPECT_EQ(square.Cell(1, 1), CellAny);
  // Row 6, "--S..W#---", holds the four cell kinds that rows 1 and 4 do not, so these checks
  // together cover all six letters.
  EXPECT_EQ(square.Cell(3, 6), CellSolid);
  EXPECT_EQ(square.Cell(4, 6), CellEmpty);
  EXPECT_EQ(square.Cell(6, 6), CellWall);
  EXPECT_EQ(square.Cell(7, 6), CellBlock);
  EXPECT_EQ((*records)[1][0], 0);
  // Cells are stored column by column: cell (column, row) is byte 1 + 10 * (column - 1) + (row -
  // 1), here 91. Stored row by row, byte 91 would be the '-' of column 1, row 10, and this check
  // would fail.
  EXPECT_EQ((*records)[1][1 + 9 * 10], CellPiece);  // cell (10, 1)
  for (std::size_t i = 101; i < PatternFileRecordBytes; ++i) EXPECT_EQ((*records)[0][i], 0);  // links
}

TEST(PatternText, AByteOrderMarkAtTheStartIsNoText) {
  std::mt19937 random(5);
  const std::vector<PatternFileRecord> records = RandomRecords(random, 3);
  std::string error;
  const auto text = PatternText(records, error);
  ASSERT_TRUE(text.has_value()) << error;
  const auto back = ParsePatternText("\xEF\xBB\xBF" + *text, error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(*back, records);
}

TEST(PatternText, MalformedTextNamesTheLineAndTheFault) {
  const std::string rows = "----------\n----------\n----------\n----------\n----------\n"
                           "----------\n----------\n----------\n----------\n";
  // Messages quote the input, so control and non-ASCII bytes are expected as \x escapes, which
  // keeps them from acting on a terminal. A quote stops after 40 characters with "...", and 41
  // nines is the shortest length that gets cut.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"orient 3\n", "line 1: expected \"orientation N\" to begin a pattern, found \"orient 3\""},
      {"\x1b[31morientation 3\n", "line 1: expected \"orientation N\" to begin a pattern, found \"\\x1B[31morientation 3\""},
      {"orientation 3\x07\n", "line 1: \"3\\x07\" is not an orientation number"},
      // A byte-order mark is skipped only where an editor puts it, at the very start.
      {"\n\xEF\xBB\xBForientation 3\n", "line 2: expected \"orientation N\" to begin a pattern, found \"\\xEF\\xBB\\xBForientation 3\""},
      {"\norientation x3\n", "line 2: \"x3\" is not an orientation number"},
      // A long bad line is quoted by its start alone.
      {std::string(100'000, 'x') + "\n",
       "line 1: expected \"orientation N\" to begin a pattern, found \"" + std::string(40, 'x') + "...\""},
      {"orientation " + std::string(41, '9') + "\n",
       "line 1: \"" + std::string(40, '9') + "...\" is not an orientation number"},
      {"orientation 20\n", "line 1: orientation 20 is outside 1 to 19 (or 0 for an empty record)"},
      {"orientation 3\n---------\n", "line 2: row 1 has 9 cells, not 10"},
      {"orientation 3\n----------\n---x------\n", "line 3: 'x' in row 2, column 4 is not a cell (o piece, - any, . empty, # block, W wall, S solid)"},
      {"orientation 3\n" + rows, "line 10: the text ends after 9 of the 10 rows of the pattern begun on line 1"},
      {"orientation 3\n" + rows + "orientation 4\n",
       "line 11: a new pattern begins, but the one begun on line 1 has only 9 of its 10 rows"},
      {"orientation 3\n" + rows + "----------\n----------\n",
       "line 12: expected \"orientation N\" to begin a pattern, found \"----------\""},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParsePatternText(c.text, error).has_value()) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

// Messages count records from 1, so records[1] is record 2. The bad cell is put right before the
// orientation is spoiled, so each message has one possible cause.
TEST(PatternText, RecordsTheTextCannotHoldAreRefused) {
  std::vector<PatternFileRecord> records(2);
  records[0].fill(1);
  records[0][0] = 3;
  records[1].fill(1);
  records[1][0] = 4;
  records[1][1 + 10 * 2 + 4] = 9;  // column 3, row 5
  std::string error;
  EXPECT_FALSE(PatternText(records, error).has_value());
  EXPECT_EQ(error, "record 2: cell code 9 at column 3, row 5 is not one of 0 to 5");
  records[1][1 + 10 * 2 + 4] = 1;
  records[0][0] = 25;
  EXPECT_FALSE(PatternText(records, error).has_value());
  EXPECT_EQ(error, "record 1: orientation 25 has no shape");
}

// The program: export and import give the same file byte for byte, and a
// failure writes nothing, says why on standard error and ends non-zero.
TEST(PatternsProgram, ExportThenImportGivesTheSameFile) {
  std::mt19937 random(11);
  test::GameDir dir;
  std::string bytes;
  // 25 records of 109 bytes make 2725 bytes, from which the count in the import message is worked
  // out. Import has to keep records of orientation 0, unlike front, which drops them.
  for (const PatternFileRecord& record : RandomRecords(random, 25)) bytes.append(record.begin(), record.end());
  dir.Write("A.BRK", bytes);
  const test::RunResult exported = test::RunPatterns(dir, {"export", "A.BRK"});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(exported.err, "");
  dir.Write("a.txt", exported.out);
  const test::RunResult imported = test::RunPatterns(dir, {"import", "a.txt", "B.BRK"});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(imported.out, std::to_string(bytes.size() / 109) + " patterns written to B.BRK\n");
  EXPECT_EQ(dir.Read("B.BRK"), bytes);
  // From standard input as well.
  ASSERT_EQ(test::RunPatterns(dir, {"import", "-", "C.BRK"}, exported.out).exitCode, 0);
  EXPECT_EQ(dir.Read("C.BRK"), bytes);
}

// OLD.BRK holds four bytes, which is no valid pattern file. The eval cases still expect exit code
// 2 and a complaint about an option, so the arguments have to be checked before the file is read.
// As the target of the imports it must still hold "keep" at the end.
TEST(PatternsProgram, FailuresWriteNothingAndSayWhy) {
  test::GameDir dir;
  dir.Write("OLD.BRK", "keep");
  dir.Write("bad.txt", "orientation 3\n-----\n");
  dir.Write("empty.txt", "");
  dir.Write("comments.txt", "; briko pattern list: 0 records\n\n");
  // With --seed 4294967295 a second game would need seed 4294967296, which no longer fits in 32
  // bits.
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string error;
  } cases[] = {
      {{"import", "bad.txt", "OLD.BRK"}, 1, "briko-patterns: bad.txt: line 2: row 1 has 5 cells, not 10\n"},
      {{"import", "missing.txt", "OLD.BRK"}, 1,
       "briko-patterns: missing.txt: cannot be read: No such file or directory\n"},
      // A failed export leaves an empty text; restoring it must not empty the list.
      {{"import", "empty.txt", "OLD.BRK"}, 1,
       "briko-patterns: empty.txt: holds no pattern; nothing is written (--allow-empty writes an empty list)\n"},
      {{"import", "comments.txt", "OLD.BRK"}, 1,
       "briko-patterns: comments.txt: holds no pattern; nothing is written (--allow-empty writes an empty list)\n"},
      {{"show", "OLD.BRK"}, 1, "briko-patterns: OLD.BRK: 4 bytes is not a whole number of 109-byte pattern records\n"},
      {{"export", "NONE.BRK"}, 1, "briko-patterns: NONE.BRK: cannot be read: No such file or directory\n"},
      {{"eval", "OLD.BRK", "--games", "0"}, 2,
       "briko-patterns: --games takes a whole number from 1 to 10000000, not \"0\"; see \"briko-patterns eval "
       "--help\"\n"},
      {{"eval", "OLD.BRK", "--seed", "4294967295", "--games", "2"}, 2,
       "briko-patterns: --seed 4294967295 with 2 games goes past the last seed, 4294967295; see \"briko-patterns "
       "eval --help\"\n"},
      {{"eval", "OLD.BRK", "--log", "L", "--games", "2"}, 2,
       "briko-patterns: --log gives the pieces itself; --games and --seed do not go with it; see "
       "\"briko-patterns eval --help\"\n"},
      {{"eval", "OLD.BRK", "--fast"}, 2,
       "briko-patterns: unknown option \"--fast\"; see \"briko-patterns eval --help\"\n"},
      {{"frobnicate"}, 2, "briko-patterns: unknown command \"frobnicate\"; see \"briko-patterns --help\"\n"},
      {{"\x1b]0;x\x07"}, 2, "briko-patterns: unknown command \"\\x1B]0;x\\x07\"; see \"briko-patterns --help\"\n"},
      {{}, 2, "briko-patterns: no command given; see \"briko-patterns --help\"\n"},
  };
  for (const auto& c : cases) {
    const test::RunResult result = test::RunPatterns(dir, c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.error;
    EXPECT_EQ(result.err, c.error);
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(dir.Read("OLD.BRK"), "keep");
  // A name that begins with "OLD.BRK." would be a partly written replacement left behind by a
  // failed import.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("OLD.BRK.")) << entry.path() << " was left";
}

TEST(PatternsProgram, AnEmptyListIsWrittenOnlyWhenAskedFor) {
  test::GameDir dir;
  // One record makes the old file 109 bytes long, so that size after the refusal shows it was not
  // emptied. The same empty input with --allow-empty then cuts it to 0 bytes.
  dir.Write("OLD.BRK", test::PatternFileBytes({PatternRecord{}}));
  const test::RunResult refused = test::RunPatterns(dir, {"import", "-", "OLD.BRK"}, "");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err,
            "briko-patterns: standard input: holds no pattern; nothing is written (--allow-empty writes an empty list)\n");
  EXPECT_EQ(dir.Read("OLD.BRK").size(), PatternFileRecordBytes);
  const test::RunResult asked = test::RunPatterns(dir, {"import", "-", "OLD.BRK", "--allow-empty"}, "");
  EXPECT_EQ(asked.exitCode, 0) << asked.err;
  EXPECT_EQ(dir.Read("OLD.BRK"), "");
}

// Output that does not reach its place is a failure with the reason, for
// every command: nothing may end as if a backup had been written.
TEST(PatternsProgram, AFullDiskOnStandardOutputFails) {
  test::GameDir dir;
  std::mt19937 random(2);
  std::string bytes;
  for (const PatternFileRecord& record : RandomRecords(random, 200)) bytes.append(record.begin(), record.end());
  dir.Write("A.BRK", bytes);
  for (const char* command : {"./briko-patterns export A.BRK", "./briko-patterns show A.BRK",
                              "./briko-patterns eval A.BRK --games 2", "./briko-patterns --help"}) {
    // The shell is needed to point standard output at /dev/full, a Linux device where writing
    // fails for lack of space. Buffered output may fail only when it is flushed, so the program
    // has to check for errors after the flush, before it picks its exit code.
    const std::string line = "cd '" + dir.Path().string() + "' && " + command + " >/dev/full 2>stderr.txt";
    // std::system returns a wait status, not an exit code. WIFEXITED has to be asked first, since
    // WEXITSTATUS means nothing for a process ended by a signal.
    const int status = std::system(line.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << command;
    EXPECT_EQ(dir.Read("stderr.txt"), "briko-patterns: standard output: cannot be written: No space left on device\n")
        << command;
  }
}

// A pattern file or a plot that cannot be written is a failure with the
// reason, and a pattern file is then left as it was.
TEST(PatternsProgram, AFileThatCannotBeWrittenFailsWithTheReason) {
  test::GameDir dir;
  // A directory under a pattern file's name: it exists, but cannot be written as a file.
  std::filesystem::create_directory(dir.Path() / "D.BRK");
  dir.Write("EMPTY.BRK", "");
  // The text needs one valid pattern, or import would refuse it for holding none and the write
  // error would not be reached.
  std::string one = "orientation 19\n";
  for (int row = 0; row < 10; ++row) one += "----------\n";
  dir.Write("one.txt", one);
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"import", "one.txt", "D.BRK"}, "briko-patterns: D.BRK: cannot be written: not a regular file\n"},
      {{"import", "one.txt", "none/P.BRK"},
       "briko-patterns: none/P.BRK: cannot be written: No such file or directory\n"},
      {{"eval", "EMPTY.BRK", "--games", "2", "--plot", "/dev/full"},
       "briko-patterns: /dev/full: cannot be written: No space left on device\n"},
      {{"eval", "EMPTY.BRK", "--games", "2", "--plot", "D.BRK"},
       "briko-patterns: D.BRK: cannot be written: Is a directory\n"},
  };
  for (const auto& c : cases) {
    const test::RunResult result = test::RunPatterns(dir, c.arguments);
    EXPECT_EQ(result.exitCode, 1) << c.error;
    EXPECT_EQ(result.err, c.error);
    // This covers the plot cases too: when the plot cannot be written, eval prints no summary
    // either.
    EXPECT_EQ(result.out, "");
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "D.BRK"));
}

TEST(PatternsProgram, EveryCommandHasHelpOnStandardOutput) {
  test::GameDir dir;
  for (const char* command : {"show", "export", "import", "eval", "front"}) {
    const test::RunResult result = test::RunPatterns(dir, {command, "--help"});
    EXPECT_EQ(result.exitCode, 0);
    // rfind with position 0 can match only at the start, so a result of 0 means that the output
    // begins with this usage line.
    EXPECT_EQ(result.out.rfind(std::string("usage: briko-patterns ") + command, 0), 0u) << result.out;
    EXPECT_EQ(result.err, "");
  }
  EXPECT_EQ(test::RunPatterns(dir, {"--help"}).exitCode, 0);
}

// The empty record comes first in the file, yet the square is expected as pattern 1 in slot 1, so
// empty records are dropped before numbering. Cell takes the column, then the row: Cell(5, 4) is
// the fifth character of the fourth row and Cell(1, 10) the first of the last.
TEST(PatternsProgram, ShowListsThePatternsAsTheGameLoadsThem) {
  test::GameDir dir;
  PatternRecord empty;
  empty.cells.fill(CellAny);
  PatternRecord square = empty;
  square.orientation = 19;
  square.Cell(5, 4) = CellPiece;
  square.Cell(1, 10) = CellWall;
  dir.Write("P.BRK", test::PatternFileBytes({empty, square}));
  const test::RunResult result = test::RunPatterns(dir, {"show", "P.BRK"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "pattern 1: orientation 19, the square, piece type 7; editor page 1, slot 1\n"
            "  ----------\n  ----------\n  ----------\n  ----o-----\n  ----------\n"
            "  ----------\n  ----------\n  ----------\n  ----------\n  W---------\n\n");
}

// Every command that reads a pattern file refuses a record that export
// cannot write, naming the file, the record and what is wrong with it.
TEST(PatternsProgram, EveryReaderRefusesARecordNoPatternCanBeMadeOf) {
  test::GameDir dir;
  PatternRecord square;
  square.cells.fill(CellAny);
  square.orientation = 19;
  PatternRecord noShape = square, badCell = square;
  noShape.orientation = 200;
  badCell.Cell(3, 5) = 77;
  dir.Write("A.BRK", test::PatternFileBytes({square}));
  // In the first file a good record precedes the bad one. As standard output must stay empty, the
  // whole list has to be checked before show or export prints its first pattern.
  const struct {
    std::vector<PatternRecord> records;
    std::string problem;
  } files[] = {
      {{square, noShape}, "record 2: orientation 200 has no shape"},
      {{badCell}, "record 1: cell code 77 at column 3, row 5 is not one of 0 to 5"},
  };
  // P.BRK is the bad file and A.BRK a good one. Front gets the bad file in either place, because
  // both of its inputs have to be checked.
  const std::vector<std::vector<std::string>> commands = {
      {"show", "P.BRK"}, {"export", "P.BRK"}, {"eval", "P.BRK", "--games", "1"},
      {"front", "P.BRK", "A.BRK", "OUT.BRK"}, {"front", "A.BRK", "P.BRK", "OUT.BRK"},
      {"learn", "--out", "OUT.BRK", "--front", "P.BRK", "--rounds", "1", "--statistics-games", "1", "--test-games", "0"}};
  for (const auto& file : files) {
    dir.Write("P.BRK", test::PatternFileBytes(file.records));
    for (const auto& command : commands) {
      const test::RunResult result = test::RunPatterns(dir, command);
      EXPECT_EQ(result.exitCode, 1) << command[0];
      EXPECT_EQ(result.err, "briko-patterns: P.BRK: " + file.problem + "\n") << command[0];
      EXPECT_EQ(result.out, "") << command[0];
    }
  }
  EXPECT_FALSE(dir.Exists("OUT.BRK"));
}

// With an empty list no pattern can match, so the straight drop places all the pieces and the
// percentages are known whatever the games bring.
TEST(PatternsProgram, EvalSummaryAndPlot) {
  test::GameDir dir;
  dir.Write("EMPTY.BRK", "");
  const test::RunResult result = test::RunPatterns(dir, {"eval", "EMPTY.BRK", "--games", "20", "--plot", "rows.png"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // No progress bar when standard error is no terminal; the summary alone
  // on standard output.
  EXPECT_EQ(result.err, "histogram written to rows.png\n");
  EXPECT_EQ(result.out.rfind("games          20\n", 0), 0u) << result.out;
  EXPECT_NE(result.out.find("placed by      a pattern 0.0 %, the straight drop 100.0 %"), std::string::npos);
  const std::string png = dir.Read("rows.png");
  // A PNG begins with an 8-byte signature, a 4-byte chunk length, the 4 letters IHDR, then width
  // and height at 4 bytes each: 24 bytes in all, with the size at offset 16.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Both numbers are big-endian: 0x0320 is 800 and 0x01F4 is 500. The length 8 is passed because
  // the literal starts with a zero byte, where a plain C string would end.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x03\x20\0\0\x01\xf4", 8));  // 800 by 500
}

}  // namespace
}  // namespace briko
