/*
 * Plays a list of games with one pattern file and prints a summary as text or JSON, on request
 * with a histogram and pictures of the shortest games. The options are checked as a whole before
 * the pattern file is read, and then become one game source per log or per seed. While PlayGames
 * works through the sources, a second thread may redraw a progress line from a shared atomic
 * counter; it is stopped before the results are summed up. The result text goes to standard output
 * in one piece at the very end, so a failure on the way leaves that output empty.
 */
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>

#include "platform/files/whole_file.h"
#include "tools/patterns/commands.h"
#include "tools/patterns/eval_losses.h"
#include "workbench/evaluation.h"
#include "tools/patterns/histogram_png.h"
#include "workbench/pattern_bytes.h"
#include "workbench/progress_text.h"

namespace briko::workbench {

namespace {

constexpr long DefaultGames = 100;
constexpr long DefaultMaxPieces = 100'000;
constexpr long MaxGames = 10'000'000;
constexpr long MaxLosses = 1'000;

constexpr const char* Help =
    "usage: briko-patterns eval FILE [--games N] [--seed S] [--log BRIKO.LOG] [--max-pieces M]\n"
    "                               [--jobs J] [--json] [--plot OUT.png] [--losses N]\n"
    "\n"
    "Plays games with the pattern file FILE exactly as play mode does, without\n"
    "drawing or delays, and sums them up: games, pieces, rows removed (mean,\n"
    "median, minimum, maximum), score, the share of pieces placed by a pattern\n"
    "and by the straight drop, and the patterns that decide most often.\n"
    "\n"
    "  --games N       how many games (default 100)\n"
    "  --seed S        game i (from 0) plays the pieces that play mode plays with\n"
    "                  BRIKO_SEED=S+i (default 0)\n"
    "  --log FILE      replays a piece log as \"briko -r\" does, as one game; may be\n"
    "                  given more than once, and then neither --games nor --seed\n"
    "  --max-pieces M  a game ends after M pieces at the latest (default 100000,\n"
    "                  at most 13000000)\n"
    "  --jobs J        games played at once (default: one per core)\n"
    "  --json          the summary as one JSON object\n"
    "  --plot OUT.png  a histogram of the rows removed per game\n"
    "  --losses N      where the list loses: the last placements of the N shortest\n"
    "                  games as pictures of the well, and the orientations and\n"
    "                  columns most often left to a catch-all (a pattern that\n"
    "                  states nothing beside its piece's columns) or dropped\n"
    "                  straight; the games are played a second time for it\n"
    "\n"
    "A progress bar is shown on standard error when it is a terminal, with\n"
    "the rate and the time left once the run has lasted a few seconds.\n";

struct EvalOptions {
  std::string patternFile;
  long games = DefaultGames;
  std::uint32_t seed = 0;
  // The defaults of games and seed cannot tell whether the user typed them, so this flag records
  // it for the check against --log.
  bool gamesOrSeedGiven = false;
  std::vector<std::string> logs;
  long maxPieces = DefaultMaxPieces;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool json = false;
  std::optional<std::string> plot;
  long losses = 0;
};


// Fills the options, or gives the message that explains what is wrong.
std::optional<std::string> ParseOptions(const Arguments& arguments, EvalOptions& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Takes the next argument as the option's value and moves i past it. Whatever stands there is
    // taken, even when it starts with a dash.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    // Gives the message on failure and nullopt on success, the reverse of what Number does. On
    // failure out is left as it was.
    const auto numberOption = [&](long long low, long long high, long long& out) -> std::optional<std::string> {
      const auto text = value();
      if (!text) return argument + " needs a value";
      const auto number = Number(*text, low, high);
      if (!number) return argument + " takes a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not \"" + *text + "\"";
      out = *number;
      return std::nullopt;
    };
    // Stays 0 when numberOption fails. The branches below still store that 0, which does no harm
    // because the problem is returned before the options are used.
    long long number = 0;
    std::optional<std::string> problem;
    if (argument == "--games") {
      problem = numberOption(1, MaxGames, number);
      options.games = static_cast<long>(number);
      options.gamesOrSeedGiven = true;
    } else if (argument == "--seed") {
      problem = numberOption(0, std::numeric_limits<std::uint32_t>::max(), number);
      options.seed = static_cast<std::uint32_t>(number);
      options.gamesOrSeedGiven = true;
    } else if (argument == "--max-pieces") {
      problem = numberOption(1, MaxPieceLimit, number);
      options.maxPieces = static_cast<long>(number);
    } else if (argument == "--jobs") {
      problem = numberOption(1, 1024, number);
      options.jobs = static_cast<int>(number);
    } else if (argument == "--log") {
      const auto file = value();
      if (!file) return argument + " needs a file";
      options.logs.push_back(*file);
    } else if (argument == "--plot") {
      options.plot = value();
      if (!options.plot) return argument + " needs a file";
    } else if (argument == "--losses") {
      problem = numberOption(1, MaxLosses, number);
      options.losses = static_cast<long>(number);
    } else if (argument == "--json") {
      options.json = true;
    } else if (argument.starts_with("-")) {
      return "unknown option \"" + argument + "\"";
    } else if (options.patternFile.empty()) {
      // An empty name means that no file has been given yet, so a second file name falls through
      // to the error below.
      options.patternFile = argument;
    } else {
      return "eval takes one pattern file, not also \"" + argument + "\"";
    }
    // One check after the chain serves all the number options; the other branches leave problem
    // empty.
    if (problem) return problem;
  }
  if (options.patternFile.empty()) return "eval needs a pattern file";
  // From here on the options are checked against each other, which has to wait until the loop has
  // seen them all, as they may come in any order.
  if (options.json && options.losses > 0) return "--losses gives pictures of text; --json does not go with it";
  if (!options.logs.empty() && options.gamesOrSeedGiven)
    return "--log gives the pieces itself; --games and --seed do not go with it";
  // The sum is made in 64 bits so that it cannot wrap: seed 4294967290 with 6 games ends on the
  // last seed and passes, with 7 it is refused. With logs the seeds are not used, so the check is
  // left out.
  if (options.logs.empty() && options.seed + static_cast<unsigned long long>(options.games) - 1 >
                                  std::numeric_limits<std::uint32_t>::max())
    return "--seed " + std::to_string(options.seed) + " with " + std::to_string(options.games) +
           " games goes past the last seed, 4294967295";
  return std::nullopt;
}

// Redraws the bar until every game is done.
void ShowProgress(const std::atomic<long>& done, long games, const std::atomic<bool>& finished) {
  const auto start = std::chrono::steady_clock::now();
  std::size_t longest = 0;
  while (!finished) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string line = ProgressLine(done, games, seconds);
    // Keeps the greatest length so far, both for the padding here and for wiping the line at the
    // end.
    longest = std::max(longest, line.size());
    line.resize(longest, ' ');  // over what a longer line left
    std::fprintf(stderr, "\r%s", line.c_str());
    std::fflush(stderr);
    // The flag is looked at about ten times a second, so this thread may end up to a tenth of a
    // second after the games do.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Overwrites the bar with blanks and returns to the start of the line, so that the next message
  // on standard error begins on a clean line. With longest still 0 nothing visible is written.
  std::fprintf(stderr, "\r%*s\r", static_cast<int>(longest), "");
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Takes a share from 0 to 1: 0.256 becomes 25.6 %.
std::string Percent(double share) { return Fixed(100 * share, 1) + " %"; }

constexpr std::size_t ShownPatterns = 10;

std::string TextSummary(const Summary& summary, const LoadedPatterns& patterns, double seconds) {
  std::string out;
  out += "games          " + std::to_string(summary.games) + "\n";
  out += "pieces         " + std::to_string(summary.pieces);
  // With no games there is no average to give, and the guard avoids a division by zero.
  if (summary.games > 0)
    out += " (" + Fixed(static_cast<double>(summary.pieces) / static_cast<double>(summary.games), 1) + " a game)";
  out += "\n";
  out += "rows removed   mean " + Fixed(summary.rowsMean, 2) + ", median " + Fixed(summary.rowsMedian, 1) +
         ", minimum " + std::to_string(summary.rowsMin) + ", maximum " + std::to_string(summary.rowsMax) + "\n";
  out += "               95 % interval of the mean " + Fixed(summary.rowsMean - summary.rowsInterval, 1) + " to " +
         Fixed(summary.rowsMean + summary.rowsInterval, 1) + "\n";
  out += "score          mean " + Fixed(summary.scoreMean, 2) + ", minimum " + std::to_string(summary.scoreMin) +
         ", maximum " + std::to_string(summary.scoreMax) + "\n";
  out += "placed by      a pattern " + Percent(summary.patternShare) + ", the straight drop " +
         Percent(summary.dropShare) + "\n";
  out += "games ended    well full " + std::to_string(summary.wellFull) + ", log ended " +
         std::to_string(summary.logEnded) + ", piece limit " + std::to_string(summary.pieceLimit) + "\n";
  if (!summary.patterns.empty()) out += "patterns that decide most often:\n";
  // Takes the leading entries as they stand, so the heading above holds only as long as Summarise
  // puts the most used patterns first.
  for (std::size_t i = 0; i < std::min(ShownPatterns, summary.patterns.size()); ++i) {
    const PatternUse& use = summary.patterns[i];
    // The index counts from 0 in the records, while the printed number is the place in the list
    // counted from 1. The lookup of the orientation therefore uses the index without the added
    // one.
    out += "  pattern " + std::to_string(use.index + 1) + " (orientation " +
           std::to_string(patterns.Records()[static_cast<std::size_t>(use.index)].orientation) + "): " +
           std::to_string(use.pieces) + " pieces, " +
           Percent(static_cast<double>(use.pieces) / static_cast<double>(summary.pieces)) + "\n";
  }
  // A run too short for the clock to measure would divide by zero, so its speed is left out.
  if (seconds > 0)
    out += "speed          " + Fixed(static_cast<double>(summary.pieces) / seconds, 0) + " pieces a second\n";
  return out;
}

std::string JsonNumber(double value) {
  char text[64];
  // Six significant digits, with an exponent for large values: 12345678 becomes 1.23457e+07, which
  // JSON accepts as a number.
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string JsonSummary(const Summary& summary, const LoadedPatterns& patterns, double seconds) {
  std::string out = "{";
  // Writes the value as it is, so callers pass finished JSON: a number, an object or an array. A
  // size above 1 means that something already follows the opening brace, and a comma is needed.
  const auto field = [&](const std::string& name, const std::string& value) {
    if (out.size() > 1) out += ", ";
    out += "\"" + name + "\": " + value;
  };
  field("games", std::to_string(summary.games));
  field("pieces", std::to_string(summary.pieces));
  field("rows", std::to_string(summary.rows));
  field("rows_mean", JsonNumber(summary.rowsMean));
  field("rows_median", JsonNumber(summary.rowsMedian));
  field("rows_interval", JsonNumber(summary.rowsInterval));
  field("rows_min", std::to_string(summary.rowsMin));
  field("rows_max", std::to_string(summary.rowsMax));
  field("score_mean", JsonNumber(summary.scoreMean));
  field("score_min", std::to_string(summary.scoreMin));
  field("score_max", std::to_string(summary.scoreMax));
  field("pattern_share", JsonNumber(summary.patternShare));
  field("drop_share", JsonNumber(summary.dropShare));
  field("ended", "{\"well_full\": " + std::to_string(summary.wellFull) + ", \"log_ended\": " +
                     std::to_string(summary.logEnded) + ", \"piece_limit\": " + std::to_string(summary.pieceLimit) +
                     "}");
  // Built apart with the same comma test as field, then closed and added as one value. Unlike the
  // text summary it lists all the entries, not just the first ten.
  std::string uses = "[";
  for (const PatternUse& use : summary.patterns) {
    if (uses.size() > 1) uses += ", ";
    uses += "{\"place\": " + std::to_string(use.index + 1) + ", \"orientation\": " +
            std::to_string(patterns.Records()[static_cast<std::size_t>(use.index)].orientation) +
            ", \"pieces\": " + std::to_string(use.pieces) + "}";
  }
  field("patterns", uses + "]");
  field("seconds", JsonNumber(seconds));
  return out + "}\n";
}

}  // namespace

int EvalCommand(const Arguments& arguments) {
  if (HelpAsked(arguments, Help)) return 0;
  EvalOptions options;
  if (const auto problem = ParseOptions(arguments, options))
    return Report(*problem + "; see \"briko-patterns eval --help\"", Misused);

  std::string error;
  const auto records = ReadPatternFile(options.patternFile, error);
  if (!records) return Report(error);
  const LoadedPatterns patterns(*records);
  const PatternSet set(patterns.Head());

  std::vector<GameSource> sources;
  for (const std::string& file : options.logs) {
    // Opening each log once up front reports an unreadable file before any game is played, instead
    // of in the middle of a long run.
    const int fd = OpenReadableFile(file, error);
    if (fd < 0) return Report(file + ": cannot be read: " + error);
    ::close(fd);  // each game reads its log as it goes
    // The source points at the name inside options.logs, so that vector must not change while the
    // sources are in use.
    sources.push_back({0, nullptr, &file});
  }
  if (options.logs.empty())
    for (long i = 0; i < options.games; ++i) sources.push_back({options.seed + static_cast<std::uint32_t>(i), nullptr});

  // The progress thread holds references to done, finished and sources. They are declared before
  // it and so are destroyed after it.
  std::atomic<long> done{0};
  std::atomic<bool> finished{false};
  std::optional<std::jthread> progress;
  // The bar works by returning to the start of the line, which would only clutter a file or a
  // pipe.
  if (isatty(STDERR_FILENO))
    progress.emplace([&] { ShowProgress(done, static_cast<long>(sources.size()), finished); });
  const auto start = std::chrono::steady_clock::now();
  const std::vector<GameResult> results = PlayGames(set, sources, options.maxPieces, options.jobs, &done);
  // Taken before the progress thread is joined, so the wait for its last sleep does not count
  // towards the speed.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The flag must be set before the reset: destroying the jthread joins it, and its loop ends only
  // on this flag. The join also makes sure the bar is wiped before anything else goes to standard
  // error.
  finished = true;
  progress.reset();

  const Summary summary = Summarise(results);
  if (options.plot) {
    std::vector<long> rows;
    for (const GameResult& game : results) rows.push_back(game.rows);
    if (!WriteRowsHistogram(*options.plot, rows, options.patternFile))
      return Report(*options.plot + ": cannot be written: " + std::strerror(errno));
    // On standard error: standard output holds the summary alone, which
    // --json makes a document of its own.
    std::fprintf(stderr, "histogram written to %s\n", options.plot->c_str());
  }
  // The losses are added to plain text only, since ParseOptions refuses --json together with
  // --losses.
  std::string out = options.json ? JsonSummary(summary, patterns, seconds) : TextSummary(summary, patterns, seconds);
  if (options.losses > 0) {
    std::vector<std::string> names;
    // Names and sources share their index: with logs there is one source per log, in the same
    // order.
    for (std::size_t i = 0; i < sources.size(); ++i)
      names.push_back(options.logs.empty() ? "seed " + std::to_string(sources[i].seed) : "log " + options.logs[i]);
    out += LossesText(set, patterns, sources, names, results, options.maxPieces, options.jobs,
                      static_cast<std::size_t>(options.losses));
  }
  return PrintOut(out);
}

}  // namespace briko::workbench
