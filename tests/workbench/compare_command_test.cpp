// "briko-patterns compare" plays both lists on the same seeds and gives
// the difference game by game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/workbench/workbench_run.h"
#include "workbench/baseline_library.h"
#include "workbench/evaluate.h"

namespace briko {
namespace {

using test::GameDir;
using test::RunPatterns;

using test::Linked;

// The baseline with every fourth pattern left out: a list that plays some
// seeds better and some worse.
std::vector<PatternRecord> Thinned() {
  // Entries 1, 5, 9 and so on are dropped, so the first pattern stays and the rest keep their
  // order.
  std::vector<PatternRecord> kept;
  const std::vector<PatternRecord> all = workbench::BaselineLibrary();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (i % 4 != 1) kept.push_back(all[i]);
  return kept;
}

// Plays the games in this process, one after another, with seeds counting up from first. Entry i
// belongs to seed first + i, so the results of two lists can be subtracted entry by entry. The
// limit of 100'000 pieces has to match the one the command reports in its "at most 100000 pieces
// each" line, or long games would end with other row counts.
std::vector<long> RowsBySeed(const std::vector<PatternRecord>& records, std::uint32_t first, int games) {
  const std::vector<PatternRecord> list = Linked(records);
  std::vector<long> rows;
  for (int i = 0; i < games; ++i)
    rows.push_back(workbench::PlayGame(list.data(), {first + static_cast<std::uint32_t>(i), nullptr}, 100'000).rows);
  return rows;
}

// The results are compared as text, so the rounding must be that of "%.1f", down to the sign: a
// value such as -0.04 comes out as "-0.0".
std::string OneDecimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// The "B - A" line for these rows, worked out here on its own.
std::string DifferenceLine(const std::vector<long>& a, const std::vector<long>& b) {
  // The interval comes from the differences of the pairs, not from the spread of each list. With a
  // = {4, 6} and b = {5, 9} the differences are 1 and 3, the mean is 2 and the squares add up to
  // 2. The half width is then 1.96 * sqrt(2 / 1 / 2) = 1.96, which prints as 2.0 with an interval
  // of 0.0 to 4.0.
  const double n = static_cast<double>(a.size());
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += static_cast<double>(b[i] - a[i]);
  const double mean = sum / n;
  // Needs the finished mean, hence a second pass over the pairs.
  double squares = 0;
  for (std::size_t i = 0; i < a.size(); ++i) squares += std::pow(static_cast<double>(b[i] - a[i]) - mean, 2);
  // Dividing by n - 1 needs at least two games; a single one would give 0 / 0.
  const double half = 1.96 * std::sqrt(squares / (n - 1) / n);
  return "B - A          " + OneDecimal(mean) + " (95 % interval " + OneDecimal(mean - half) + " to " +
         OneDecimal(mean + half) + "), game by game\n";
}

// The expected texts below spell these numbers out: "seeds 45 to 52" is 45 + 8 - 1, and "as many
// 8" counts every game. Change them together.
constexpr std::uint32_t FirstSeed = 45;
constexpr int Games = 8;

TEST(CompareCommand, GivesTheDifferenceOfTheSameGames) {
  GameDir dir;
  dir.Write("A.BRK", test::PatternFileBytes(workbench::BaselineLibrary()));
  dir.Write("B.BRK", test::PatternFileBytes(Thinned()));
  const std::vector<long> a = RowsBySeed(workbench::BaselineLibrary(), FirstSeed, Games);
  const std::vector<long> b = RowsBySeed(Thinned(), FirstSeed, Games);
  // With equal rows the expected line would be the same in both directions, and a swapped
  // subtraction would go unnoticed.
  ASSERT_NE(a, b);  // the fixture shows a difference

  // The expected rows come from games played one by one, so running with three jobs also checks
  // that the job count leaves the result alone.
  const std::vector<std::string> options = {"--games", std::to_string(Games), "--seed", std::to_string(FirstSeed),
                                            "--jobs", "3"};
  const auto compare = [&](const std::string& first, const std::string& second) {
    std::vector<std::string> arguments = {"compare", first, second};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunPatterns(dir, arguments);
  };

  const test::RunResult ab = compare("A.BRK", "B.BRK");
  ASSERT_EQ(ab.exitCode, 0) << ab.err;
  EXPECT_EQ(ab.err, "");
  EXPECT_NE(ab.out.find("games          8, seeds 45 to 52, at most 100000 pieces each\n"), std::string::npos) << ab.out;
  EXPECT_NE(ab.out.find(DifferenceLine(a, b)), std::string::npos) << ab.out;

  // Swapping the files has to turn the sign of the mean and mirror the interval, which shows that
  // the second file is the one subtracted from.
  const test::RunResult ba = compare("B.BRK", "A.BRK");
  ASSERT_EQ(ba.exitCode, 0) << ba.err;
  EXPECT_NE(ba.out.find(DifferenceLine(b, a)), std::string::npos) << ba.out;

  // A list against itself differs by 0 in every game, so the interval shrinks to a point, all
  // eight games are ties and no verdict may be given.
  const test::RunResult aa = compare("A.BRK", "A.BRK");
  ASSERT_EQ(aa.exitCode, 0) << aa.err;
  EXPECT_NE(aa.out.find("B - A          0.0 (95 % interval 0.0 to 0.0), game by game\n"), std::string::npos) << aa.out;
  EXPECT_NE(aa.out.find("as many 8\n"), std::string::npos) << aa.out;
  EXPECT_NE(aa.out.find("verdict        no difference shown"), std::string::npos) << aa.out;
}

// An empty file is accepted as a list without patterns, not refused as damaged. It plays so much
// worse than the baseline that 40 games settle the verdict, and swapping the files must swap the
// verdict too.
TEST(CompareCommand, TellsWhichListIsBetterWhenTheIntervalShowsIt) {
  GameDir dir;
  dir.Write("BASE.BRK", test::PatternFileBytes(workbench::BaselineLibrary()));
  dir.Write("NONE.BRK", "");
  const test::RunResult worse = RunPatterns(dir, {"compare", "BASE.BRK", "NONE.BRK", "--games", "40", "--seed", "45"});
  ASSERT_EQ(worse.exitCode, 0) << worse.err;
  EXPECT_NE(worse.out.find("verdict        B removes fewer rows than A\n"), std::string::npos) << worse.out;
  const test::RunResult better = RunPatterns(dir, {"compare", "NONE.BRK", "BASE.BRK", "--games", "40", "--seed", "45"});
  ASSERT_EQ(better.exitCode, 0) << better.err;
  EXPECT_NE(better.out.find("verdict        B removes more rows than A\n"), std::string::npos) << better.out;
}

// One refused command line. The message is only a part of the expected error text, so wording
// around it may change freely.
struct BadCase {
  const char* name;
  std::vector<std::string> arguments;
  int exitCode;
  const char* message;
};

TEST(CompareCommand, RefusesWhatItCannotCompare) {
  GameDir dir;
  dir.Write("A.BRK", test::PatternFileBytes(workbench::BaselineLibrary()));
  dir.Write("BAD.BRK", "not a pattern file");
  // Exit code 2 stands for arguments that make no sense, 1 for a file that cannot be used. Seed
  // 4294967295 is the largest 32-bit value, so it would do for one game, but a second would need a
  // seed that does not exist.
  const BadCase cases[] = {
      {"one file", {"compare", "A.BRK"}, 2, "compare takes two pattern files"},
      {"three files", {"compare", "A.BRK", "A.BRK", "A.BRK"}, 2, "compare takes two pattern files"},
      {"no games", {"compare", "A.BRK", "A.BRK", "--games", "0"}, 2, "--games takes a whole number from 1"},
      {"a missing value", {"compare", "A.BRK", "A.BRK", "--seed"}, 2, "--seed takes a whole number from 0"},
      {"past the last seed", {"compare", "A.BRK", "A.BRK", "--seed", "4294967295", "--games", "2"}, 2,
       "goes past the last seed"},
      {"an unknown option", {"compare", "A.BRK", "A.BRK", "--fast"}, 2, "unknown option \"--fast\""},
      {"a missing file", {"compare", "A.BRK", "GONE.BRK"}, 1, "GONE.BRK"},
      {"a damaged file", {"compare", "BAD.BRK", "A.BRK"}, 1, "BAD.BRK"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const test::RunResult result = RunPatterns(dir, c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    // A refusal leaves standard output empty, so a caller never takes half a result for a whole
    // one.
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace briko
