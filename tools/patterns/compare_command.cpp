/*
 * Plays one set of seeded games with two pattern files and prints how the rows removed differ game
 * by game. The options are parsed and checked first, then a single list of sources is built and
 * played with both files in turn. The rows of the two runs are kept in the same game order,
 * because the comparison pairs them by position. All result text is built before anything is
 * printed, so a file that cannot be read leaves standard output empty.
 */
#include <cstdio>
#include <limits>
#include <thread>

#include "tools/patterns/commands.h"
#include "workbench/evaluation.h"
#include "workbench/paired_comparison.h"
#include "workbench/pattern_bytes.h"

namespace briko::workbench {

namespace {

constexpr long DefaultGames = 100;
constexpr long DefaultMaxPieces = 100'000;
constexpr long MaxGames = 10'000'000;

constexpr const char* Help =
    "usage: briko-patterns compare A B [--games N] [--seed S] [--max-pieces M] [--jobs J]\n"
    "\n"
    "Plays the same games with the pattern files A and B, as eval does, and\n"
    "tells the rows a game each removes and the difference B - A game by game,\n"
    "with its 95 % interval, and whether that interval shows B better or worse.\n"
    "Both lists play the same pieces, so where they place them alike (a few\n"
    "patterns changed, short games) the difference varies less than either\n"
    "list's rows and shows a change with fewer games; in long games one other\n"
    "placement soon makes the wells differ, and the interval is then about as\n"
    "wide as that of two separate means (also shown).\n"
    "\n"
    "  --games N       how many games (default 100)\n"
    "  --seed S        game i (from 0) plays the pieces that play mode plays with\n"
    "                  BRIKO_SEED=S+i (default 0)\n"
    "  --max-pieces M  a game ends after M pieces at the latest (default 100000,\n"
    "                  at most 13000000)\n"
    "  --jobs J        games played at once (default: one per core)\n";

// The order of files carries meaning: the first is A and the second is B in the text and in the
// sign of the difference.
struct CompareOptions {
  std::vector<std::string> files;
  long games = DefaultGames;
  std::uint32_t seed = 0;
  long maxPieces = DefaultMaxPieces;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

// Fills the options, or gives the message that explains what is wrong.
std::optional<std::string> ParseOptions(const Arguments& arguments, CompareOptions& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Moves i on to the value, so the loop does not meet it again as an argument of its own. A
    // missing value, a malformed one and one out of range all give nullopt, and the caller answers
    // all three with the same message.
    const auto number = [&](long long low, long long high) -> std::optional<long long> {
      if (i + 1 >= arguments.size()) return std::nullopt;
      return Number(arguments[++i], low, high);
    };
    // The argument reference was bound before number() moved i, so the message still names the
    // option and not its value.
    const auto wrong = [&](long long low, long long high) {
      return argument + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    };
    if (argument == "--games") {
      const auto n = number(1, MaxGames);
      if (!n) return wrong(1, MaxGames);
      options.games = static_cast<long>(*n);
    } else if (argument == "--seed") {
      const auto n = number(0, std::numeric_limits<std::uint32_t>::max());
      if (!n) return wrong(0, std::numeric_limits<std::uint32_t>::max());
      options.seed = static_cast<std::uint32_t>(*n);
    } else if (argument == "--max-pieces") {
      const auto n = number(1, MaxPieceLimit);
      if (!n) return wrong(1, MaxPieceLimit);
      options.maxPieces = static_cast<long>(*n);
    } else if (argument == "--jobs") {
      const auto n = number(1, 1024);
      if (!n) return wrong(1, 1024);
      options.jobs = static_cast<int>(*n);
    } else if (argument.starts_with("-")) {
      return "unknown option \"" + argument + "\"";
    } else {
      options.files.push_back(argument);
    }
  }
  if (options.files.size() != 2) return "compare takes two pattern files";
  // The sum is made in unsigned long long, since 32 bits would wrap and hide the overflow. Seed
  // 4294967295 passes with one game and fails with two. The casts that later build the seeds rely
  // on this check.
  if (options.seed + static_cast<unsigned long long>(options.games) - 1 > std::numeric_limits<std::uint32_t>::max())
    return "--seed " + std::to_string(options.seed) + " with " + std::to_string(options.games) +
           " games goes past the last seed, 4294967295";
  return std::nullopt;
}

std::string Fixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// The interval is half the width: a mean of 50 with an interval of 4 reads 50.0 (95 % interval
// 46.0 to 54.0).
std::string MeanLine(const MeanInterval& m) {
  return Fixed(m.mean) + " (95 % interval " + Fixed(m.mean - m.interval) + " to " + Fixed(m.mean + m.interval) + ")";
}

// B counts as better or worse only when the whole interval lies on one side of zero. A mean of 5
// with interval 3 spans 2 to 8 and shows B better; with interval 6 it spans -1 to 11 and shows
// nothing. An end exactly at zero shows nothing either.
std::string Verdict(const MeanInterval& difference) {
  if (difference.mean - difference.interval > 0) return "B removes more rows than A";
  if (difference.mean + difference.interval < 0) return "B removes fewer rows than A";
  return "no difference shown over these games";
}

std::string ComparisonText(const CompareOptions& options, const PairedComparison& c) {
  std::string out;
  // The last seed is one less than seed plus games: seed 7 with 100 games ends at 106.
  out += "games          " + std::to_string(options.games) + ", seeds " + std::to_string(options.seed) + " to " +
         std::to_string(options.seed + static_cast<std::uint32_t>(options.games - 1)) + ", at most " +
         std::to_string(options.maxPieces) + " pieces each\n";
  out += "A              " + options.files[0] + "\n";
  out += "B              " + options.files[1] + "\n";
  out += "rows a game    A " + MeanLine(c.first) + "\n";
  out += "               B " + MeanLine(c.second) + "\n";
  out += "B - A          " + MeanLine(c.difference) + ", game by game\n";
  // This interval is centred on the same mean difference as the paired one above it, so the two
  // lines differ only in width.
  out += "               (the two means alone: 95 % interval " + Fixed(c.difference.mean - c.unpairedInterval) +
         " to " + Fixed(c.difference.mean + c.unpairedInterval) + ")\n";
  out += "games          B more rows " + std::to_string(c.secondMore) + ", fewer " + std::to_string(c.secondFewer) +
         ", as many " + std::to_string(c.same) + "\n";
  out += "verdict        " + Verdict(c.difference) + "\n";
  return out;
}

}  // namespace

int CompareCommand(const Arguments& arguments) {
  if (HelpAsked(arguments, Help)) return 0;
  CompareOptions options;
  if (const auto problem = ParseOptions(arguments, options))
    return Report(*problem + "; see \"briko-patterns compare --help\"", Misused);

  // One list serves both files, so that game i has the same seed for A and for B.
  std::vector<GameSource> sources;
  for (long i = 0; i < options.games; ++i) sources.push_back({options.seed + static_cast<std::uint32_t>(i), nullptr});
  std::vector<std::vector<long>> rows;
  // The loaded patterns live for one turn of the loop; only the row counts are kept for the
  // comparison.
  for (const std::string& file : options.files) {
    std::string error;
    const auto records = ReadPatternFile(file, error);
    if (!records) return Report(error);
    const LoadedPatterns patterns(*records);
    rows.emplace_back();
    for (const GameResult& game : PlayGames(PatternSet(patterns.Head()), sources, options.maxPieces, options.jobs))
      rows.back().push_back(game.rows);
  }
  return PrintOut(ComparisonText(options, ComparePaired(rows[0], rows[1])));
}

}  // namespace briko::workbench
