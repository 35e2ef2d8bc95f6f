// The evaluator plays the games that play mode plays: the same final well
// and score on the headless game's screen, for replayed logs and for seeds.
#include <gtest/gtest.h>

#include <random>

#include "board/random_piece.h"
#include "tests/support/game_run.h"
#include "tests/support/random_wells.h"
#include "tests/workbench/workbench_run.h"
#include "workbench/baseline_library.h"
#include "workbench/evaluate.h"
#include "workbench/pattern_bytes.h"
#include "tools/screen_text.h"

namespace briko {
namespace {

using test::GameDir;
using test::Linked;
using workbench::GameResult;
using workbench::PlayGame;

// Enters play mode, waits for the game's closing click and dumps the screen.
constexpr const char* PlayScript =
    "key 13\n"
    "click 140 130\n"
    "sync\n"
    "dump end.dump\n"
    "click 160 100\n"
    "click 138 170\n";

// Both strings stay empty when the dump or the font cannot be read, and the comparisons in the
// tests then fail.
struct Screen {
  std::string score;
  std::string well;  // rows 1 to 20, ten cells a row: '.' empty, '#' block, '?' other
};

// Uses EXPECT with early returns because the ASSERT macros only work in functions that return
// void.
Screen ReadScreen(const GameDir& dir) {
  const test::ScreenDump dump = dir.Dump("end.dump");
  EXPECT_TRUE(dump.Valid());
  Screen screen;
  if (!dump.Valid()) return screen;
  std::string error;
  const auto font = tools::ReadFontGlyphs(dir.Path() / "scores.bin", error);
  EXPECT_TRUE(font.has_value()) << error;
  if (!font) return screen;
  const std::string text = tools::ReadTextOnScreen(dump.bytes.data(), *font, 215, 60, 12, 7, 24);
  // The score ends at the first character that is not a digit. If there is none, find_first_not_of
  // gives npos and substr keeps the whole text.
  screen.score = text.substr(0, text.find_first_not_of("0123456789"));
  // Samples one pixel per cell, the cells being 6 pixels apart: row 1, column 1 is read at (106,
  // 51) and row 20, column 10 at (160, 165). The order, row by row from row 1, must stay that of
  // WellText, since the two strings are compared as they are.
  for (int row = 1; row <= 20; ++row)
    for (int column = 1; column <= 10; ++column) {
      const std::uint8_t colour = dump.Pixel(100 + 6 * column, 45 + 6 * row);
      screen.well += colour == 24 ? '.' : colour == 251 ? '#' : '?';
    }
  return screen;
}

// Uses the same three characters as ReadScreen, so a cell that is neither empty nor a block shows
// as '?' on both sides.
std::string WellText(const Well& well) {
  std::string text;
  for (int row = 1; row <= 20; ++row)
    for (int column = 1; column <= 10; ++column)
      text += well(column, row) == CellEmpty ? '.' : well(column, row) == CellBlock ? '#' : '?';
  return text;
}

// Score as play mode draws it: six digits at least.
std::string ShownScore(std::int32_t score) {
  std::string digits = std::to_string(score);
  // 1234 becomes "001234", while 1234567 stays as it is. The size has to be checked first: 6 -
  // digits.size() is unsigned and would wrap to a huge count for seven digits.
  return std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
}

// Finds a number by plain text search. The quotes in the search keep "rows" from matching a longer
// name that begins the same way. For "rows": 12, the value starts 4 + 4 characters on, past the
// name, its two quotes, the colon and the space, and ends before the comma or brace. A value
// holding a comma itself would be cut short.
std::string JsonField(const std::string& json, const std::string& name) {
  const std::size_t at = json.find("\"" + name + "\": ");
  if (at == std::string::npos) return "(missing)";
  const std::size_t start = at + name.size() + 4;
  return json.substr(start, json.find_first_of(",}", start) - start);
}

// Random pieces of a log: a type and one of its orientations each.
std::vector<std::uint8_t> RandomLog(std::mt19937& random, int pieces) {
  std::vector<std::uint8_t> log;
  for (int i = 0; i < pieces; ++i) {
    // Drawing the orientation and deriving the type from it keeps each pair of bytes consistent.
    const auto o = static_cast<Orientation>(std::uniform_int_distribution<int>(1, 19)(random));
    log.push_back(static_cast<std::uint8_t>(TypeOf(o)));
    log.push_back(static_cast<std::uint8_t>(o));
  }
  return log;
}

// The log play mode records with BRIKO_SEED set to the seed.
std::vector<std::uint8_t> SeedLog(std::uint32_t seed, int pieces) {
  RandomGenerator generator;
  generator.Seed(seed);
  std::vector<std::uint8_t> log;
  for (int i = 0; i < pieces; ++i) {
    // The type is drawn before the orientation, from the same generator. Turned around, the same
    // seed would give other pieces.
    const PieceType type = RandomPieceType(generator);
    log.push_back(static_cast<std::uint8_t>(type));
    log.push_back(static_cast<std::uint8_t>(RandomOrientation(type, generator)));
  }
  return log;
}

// One log played with one pattern list, by the headless game, by PlayGame and by the eval command.
struct LogCase {
  const char* name;
  std::vector<PatternRecord> patterns;
  std::vector<std::uint8_t> log;
  bool removesRows = false;  // the fixture gets as far as removing rows
  bool foreign = false;      // holds cell codes the pattern program refuses
};

TEST(EvalAgainstGame, ReplayedLogsEndWithTheWellAndScoreOfTheHeadlessGame) {
  // All random fixtures draw from this one generator, so adding, removing or moving a draw changes
  // every fixture after it.
  std::mt19937 random(9);
  const test::RandomPatternList randomList = test::MakeRandomPatternList(random, 120);
  std::vector<PatternRecord> randomRecords;
  for (const auto& record : randomList.records) randomRecords.push_back(*record);
  std::vector<std::uint8_t> damaged = RandomLog(random, 30);
  // Byte 25 is the second byte of the thirteenth pair, so twelve whole pieces come before it.
  damaged[2 * 12 + 1] = 0;  // an orientation without a shape ends the log there
  // 25 pairs and one byte more: the log stops in the middle of a piece.
  std::vector<std::uint8_t> odd = RandomLog(random, 25);
  odd.push_back(3);

  std::vector<LogCase> cases;
  cases.push_back({"baseline library", workbench::BaselineLibrary(), SeedLog(46, 400), true});
  cases.push_back({"random list", randomRecords, RandomLog(random, 300), false, true});
  cases.push_back({"no patterns", {}, RandomLog(random, 100)});
  cases.push_back({"damaged log", workbench::BaselineLibrary(), damaged, true});
  cases.push_back({"odd log", workbench::BaselineLibrary(), odd});

  for (const LogCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameDir dir;
    dir.Write("PATTERNS.BRK", test::PatternFileBytes(c.patterns));
    dir.Write("BRIKO.LOG", std::string(c.log.begin(), c.log.end()));
    ASSERT_EQ(dir.Run(PlayScript, {}, {"-r"}).exitCode, 0);
    const Screen screen = ReadScreen(dir);

    const std::vector<PatternRecord> list = Linked(c.patterns);
    // No patterns are passed as a null pointer, because data() of an empty vector need not be
    // null. The limit lies far above the longest log here, 400 pieces, so the log or a full well
    // ends the game first.
    const GameResult game = PlayGame(list.empty() ? nullptr : list.data(), {0, &c.log}, 1'000'000);
    EXPECT_EQ(ShownScore(game.score), screen.score);
    EXPECT_EQ(WellText(game.well), screen.well);
    EXPECT_GT(game.pieces, 0);
    if (c.removesRows) {
      EXPECT_GT(game.rows, 0);
    }

    const test::RunResult eval = test::RunPatterns(dir, {"eval", "PATTERNS.BRK", "--log", "BRIKO.LOG", "--json"});
    // The game and PlayGame still have to agree on such a list; only the command turns it down,
    // which leaves no JSON to compare.
    if (c.foreign) {
      EXPECT_EQ(eval.exitCode, 1);
      EXPECT_TRUE(eval.err.starts_with("briko-patterns: PATTERNS.BRK: record ")) << eval.err;
      continue;
    }
    ASSERT_EQ(eval.exitCode, 0) << eval.err;
    EXPECT_EQ(eval.err, "");
    EXPECT_EQ(JsonField(eval.out, "score_mean"), std::to_string(game.score));
    EXPECT_EQ(JsonField(eval.out, "rows"), std::to_string(game.rows));
    EXPECT_EQ(JsonField(eval.out, "pieces"), std::to_string(game.pieces));
  }
}

// The command plays seeds 45 to 47 in one run and reports the sum of their rows. The loop then
// plays each seed in the headless game and in PlayGame, and adds up the rows to check that sum.
TEST(EvalAgainstGame, SeedPlaysThePiecesOfPlayModeWithThatBrikoSeed) {
  GameDir dir;
  const std::vector<PatternRecord> records = Linked(workbench::BaselineLibrary());
  dir.Write("PATTERNS.BRK", test::PatternFileBytes(records));
  const test::RunResult eval =
      test::RunPatterns(dir, {"eval", "PATTERNS.BRK", "--seed", "45", "--games", "3", "--jobs", "2", "--json"});
  ASSERT_EQ(eval.exitCode, 0) << eval.err;
  EXPECT_EQ(JsonField(eval.out, "games"), "3");

  long rows = 0;
  // Seeds whose games get as far as removing rows.
  for (std::uint32_t seed = 45; seed <= 47; ++seed) {
    SCOPED_TRACE(seed);
    // Each run writes end.dump anew, so the screen has to be read before the next seed is played.
    ASSERT_EQ(dir.Run(PlayScript, {{"BRIKO_SEED", std::to_string(seed)}}).exitCode, 0);
    const Screen screen = ReadScreen(dir);
    const GameResult game = PlayGame(records.data(), {seed, nullptr}, 1'000'000);
    EXPECT_EQ(game.end, workbench::GameEnd::WellFull);
    EXPECT_EQ(ShownScore(game.score), screen.score);
    EXPECT_EQ(WellText(game.well), screen.well);
    rows += game.rows;
  }
  // Without any removed rows the comparison of the sums would only be 0 against 0.
  EXPECT_GT(rows, 0);
  EXPECT_EQ(JsonField(eval.out, "rows"), std::to_string(rows));
}

}  // namespace
}  // namespace briko
