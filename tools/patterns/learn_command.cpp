/*
 * Runs two commands that produce pattern files: one learns a list by playing games, the other
 * expands a list's compact form. Learning parses the options into one struct, tries the output
 * paths, builds the learner from the settings, loads a saved state into it if there is one, and
 * hands it to the training loop with callbacks for progress and saving. Afterwards the learner's
 * records are written out and played on held-out seeds, beside the game's own list where one is
 * found. A shared error string carries a failed state save out of the loop's callback.
 */
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <thread>

#include "platform/files/file_replacement.h"
#include "platform/files/record_file.h"
#include "platform/files/rescue_file.h"
#include "platform/files/whole_file.h"

#include "tools/patterns/commands.h"
#include "workbench/evaluation.h"
#include "workbench/learner.h"
#include "workbench/pattern_bytes.h"

namespace briko::workbench {

namespace {

// The defaults quoted in this text are typed by hand. Nothing ties them to LearnSettings or
// LearnOptions, so a default changed there has to be changed here as well.
constexpr const char* Help =
    "usage: briko-patterns learn --out FILE [--keys KEYS] [--seed S] [--jobs J]\n"
    "                            [--seconds T | --generations G] [--rounds R]\n"
    "                            [--near H,L] [--far H,L | --far-resting H,L]\n"
    "                            [--far-from WHERE] [--resting H,L] [--filled-rows]\n"
    "                            [--teacher]\n"
    "                            [--front FILE] [--most-patterns N] [--state STATE]\n"
    "                            [--statistics-games N] [--fitness-games N]\n"
    "                            [--candidates N] [--kept N] [--move P]\n"
    "                            [--max-pieces M] [--test-games N] [--test-seed S]\n"
    "\n"
    "Learns a pattern list by playing games. Every situation a piece can meet\n"
    "gets one pattern: the piece as it lies, the gaps under it, and how much\n"
    "higher or lower the columns next to it stand (or the wall). The patterns\n"
    "are ordered by how well such placements turned out in the games; after\n"
    "them come catch-alls for each orientation. First come rounds of games\n"
    "that gather these statistics; then, with --seconds or --generations, a\n"
    "search that tries other weightings of what makes a placement good and\n"
    "keeps those that play best. Training games use seeds from 1000000000 on;\n"
    "at the end the list is tested on seeds it never trained on, and the game's\n"
    "own list beside briko-patterns on the same seeds.\n"
    "\n"
    "How long: with the defaults a run takes about a minute on 3 cores and\n"
    "removes about 3,955 rows a game (seeds 1 to 100); the shipped list adds\n"
    "--filled-rows --most-patterns 7650 (7,523 rows, half a minute on 8 cores).\n"
    "A search pays only when it runs long: --seconds 1800 gave 4,303 rows a\n"
    "game, a 2-minute run 3,738.\n"
    "\n"
    "  --out FILE            the pattern file written (required)\n"
    "  --keys KEYS           also the list in its compact form, one situation a\n"
    "                        line, which \"briko-patterns expand\" turns into FILE\n"
    "  --seed S              the seed of the whole run (default 1)\n"
    "  --jobs J              games played at once (default: one per core); the\n"
    "                        list does not depend on it\n"
    "  --seconds T           stops after the step that passes T seconds\n"
    "  --generations G       generations of the weight search (default 0; with\n"
    "                        --seconds and no --generations, as many as fit)\n"
    "  --rounds R            rounds of statistics (default 3)\n"
    "  --near H,L            classes of the columns beside the piece: the wall,\n"
    "                        H or more rows higher, each height between, L or\n"
    "                        more rows lower (default 1,2; 1 to 3 each)\n"
    "  --far H,L             the same for the columns two away (default: unseen)\n"
    "  --far-resting H,L     the same, only beside a piece that rests on every column\n"
    "  --far-from WHERE      \"neighbour\": the columns two away measured from the\n"
    "                        surface of the column beside the piece where its class\n"
    "                        gives its height (far classes of 1 higher and at most\n"
    "                        2 lower); \"piece\": from the piece (the default)\n"
    "  --resting H,L         finer classes beside a piece that rests on every\n"
    "                        column (default 3,3; \"near\": those of --near)\n"
    "  --filled-rows         also situations of placements that fill window rows:\n"
    "                        the rows, the gaps, where the piece lies across the\n"
    "                        window; one pattern for each such situation seen\n"
    "  --teacher             a placement counts by how much it loses against the\n"
    "                        placement the hand-tuned evaluation of the whole\n"
    "                        window would choose, so the list learns to choose as\n"
    "                        that evaluation does (give it more --rounds: each\n"
    "                        round's games are played by the list so far)\n"
    "  --front FILE          the patterns of this file stay first, in order\n"
    "  --most-patterns N     the list holds at most N patterns: with --filled-rows,\n"
    "                        only the row-filling situations seen most often\n"
    "                        (7650 keeps a list within the browser's 255 pages)\n"
    "  --state STATE         where the run stands, written after every step; a\n"
    "                        run given an existing STATE goes on from there\n"
    "  --statistics-games N  games a round of statistics plays (default 96)\n"
    "  --fitness-games N     games a weight vector is measured with (default 64)\n"
    "  --candidates N        weight vectors a generation (default 24)\n"
    "  --kept N              the best of them the next is drawn around (default 6)\n"
    "  --move P              how far, in percent, the mean and spread of the search\n"
    "                        move toward those of the kept ones a generation\n"
    "                        (default 100; less averages out lucky games)\n"
    "  --max-pieces M        pieces a training game plays at most (default 40000)\n"
    "  --test-games N        games of the test on held-out seeds (default 100; 0: none)\n"
    "  --test-seed S         their first seed (default 1)\n"
    "\n"
    "The progress of each step goes to standard error; the test's result to\n"
    "standard output.\n";

// What shapes the learned list sits in settings, which the learner is built from; the other fields
// concern this run alone. An empty path means that its option was not given.
struct LearnOptions {
  LearnSettings settings;
  // hardware_concurrency may return 0 when the number of cores is unknown, hence the lower bound
  // of 1.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // 0 stands for "not given"; the option itself accepts nothing below 1.
  double seconds = 0;
  // Kept apart from the count because 0 is a valid count: --seconds with --generations 0 means no
  // search, while --seconds alone means a search for as long as time allows.
  bool generationsGiven = false;
  std::string out, keys, state, front;
  long testGames = 100;
  std::uint32_t testSeed = 1;
};

// Splits at the first comma, so "1,2" gives 1 and 2, and a text without a comma is refused. The
// two results are written only after both halves have passed, so a refused text leaves the
// settings as they were.
bool Pair(const std::string& text, int low, int high, int& first, int& second) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  const auto a = Number(text.substr(0, comma), low, high), b = Number(text.substr(comma + 1), low, high);
  if (!a || !b) return false;
  first = static_cast<int>(*a);
  second = static_cast<int>(*b);
  return true;
}

// Returns the text of the first problem, or nullopt when all arguments were accepted. Two flags
// stand alone; every other option takes the next argument as its value, whatever it looks like, so
// "--out --teacher" names a file called "--teacher". An option given twice keeps its later value.
// Checks that involve several options wait until the loop is over, so that --kept may come before
// --candidates.
std::optional<std::string> ParseOptions(const Arguments& arguments, LearnOptions& options) {
  LearnSettings& s = options.settings;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--filled-rows") {
      s.family.filledRows = true;
      continue;
    }
    if (argument == "--teacher") {
      s.teacher = true;
      continue;
    }
    // The last argument has no value after it. With leading dashes it is reported as lacking one,
    // even if no such option exists.
    if (i + 1 >= arguments.size()) return argument.starts_with("--") ? argument + " needs a value" : "unexpected \"" + argument + "\"";
    const std::string& text = arguments[++i];
    // Reads the current option's value into whichever field is passed, converting it to that
    // field's type. The range given by the caller therefore has to fit the field: testSeed, for
    // one, is bounded by the largest 32-bit unsigned value. On failure the field keeps its old
    // value, and the message names the option and its range.
    const auto number = [&](long long low, long long high, auto& out) -> std::optional<std::string> {
      const auto value = Number(text, low, high);
      if (!value) return argument + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                         ", not \"" + text + "\"";
      // decltype(out) is a reference type, which the cast could not make from *value; with the
      // reference removed it converts to the field's own type.
      out = static_cast<std::remove_reference_t<decltype(out)>>(*value);
      return std::nullopt;
    };
    std::optional<std::string> problem;
    if (argument == "--out") options.out = text;
    else if (argument == "--keys") options.keys = text;
    else if (argument == "--state") options.state = text;
    else if (argument == "--front") options.front = text;
    else if (argument == "--seed") problem = number(0, std::numeric_limits<std::uint32_t>::max(), s.seed);
    else if (argument == "--jobs") problem = number(1, 1024, options.jobs);
    else if (argument == "--seconds") problem = number(1, 10'000'000, options.seconds);
    else if (argument == "--generations") {
      problem = number(0, MostGenerations, s.generations);
      options.generationsGiven = true;
    } else if (argument == "--rounds") problem = number(1, 100, s.rounds);
    else if (argument == "--statistics-games") problem = number(1, 1'000'000, s.statisticsGames);
    else if (argument == "--fitness-games") problem = number(1, 1'000'000, s.fitnessGames);
    else if (argument == "--candidates") problem = number(1, 10'000, s.candidates);
    else if (argument == "--kept") problem = number(1, 10'000, s.kept);
    else if (argument == "--move") problem = number(1, 100, s.movePercent);
    else if (argument == "--max-pieces") problem = number(1, MaxPieceLimit, s.maxPieces);
    else if (argument == "--most-patterns") problem = number(1, 100'000'000, s.mostPatterns);
    else if (argument == "--test-games") problem = number(0, 1'000'000, options.testGames);
    else if (argument == "--test-seed") problem = number(0, std::numeric_limits<std::uint32_t>::max(), options.testSeed);
    else if (argument == "--near") {
      if (!Pair(text, 1, 3, s.family.nearHigher, s.family.nearLower)) problem = "--near takes H,L, each 1 to 3";
    } else if (argument == "--resting") {
      // "near" is stored as two zeros, which no H,L pair can produce because Pair is called with a
      // lower bound of 1.
      if (text == "near") s.family.restingHigher = s.family.restingLower = 0;
      else if (!Pair(text, 1, 3, s.family.restingHigher, s.family.restingLower))
        problem = "--resting takes H,L, each 1 to 3, or \"near\"";
    } else if (argument == "--far" || argument == "--far-resting") {
      // Both options fill the same two fields, so the later one on the command line decides the
      // heights as well as whether they apply only beside resting pieces.
      if (!Pair(text, 1, 3, s.family.farHigher, s.family.farLower)) problem = argument + " takes H,L, each 1 to 3";
      s.family.farOnlyResting = argument == "--far-resting";
    } else if (argument == "--far-from") {
      if (text != "neighbour" && text != "piece") problem = "--far-from takes neighbour or piece";
      s.family.farFromNeighbour = text == "neighbour";
    } else return "unknown option \"" + argument + "\"";
    if (problem) return problem;
  }
  if (options.out.empty()) return std::string("learn needs --out FILE");
  // Defaults take part in this comparison: with the 24 candidates and 6 kept that the help states,
  // --candidates 4 alone is refused.
  if (s.kept > s.candidates) return std::string("--kept cannot be more than --candidates");
  // A farHigher of 0 shows that neither --far nor --far-resting was given, since Pair accepts
  // nothing below 1 for them. This cannot be checked at --far-from itself, which may stand before
  // either of them.
  if (s.family.farFromNeighbour && (s.family.farHigher == 0 || !s.family.FarFromNeighbourFits()))
    return std::string("--far-from neighbour needs --far or --far-resting of 1 higher and at most 2 lower");
  // The last test seed is testSeed + testGames - 1, so a sum equal to the base still passes: with
  // the base of 1000000000 that the help gives, 100 games from 999999900 end at 999999999. The sum
  // is made in unsigned long long because 32 bits would wrap: 4294967295 + 100 would become 99 and
  // pass.
  if (options.testSeed + static_cast<unsigned long long>(options.testGames) > TrainingSeedBase)
    return "the test seeds must stay below " + std::to_string(TrainingSeedBase) + ", where training begins";
  // A negative count stands for a search without a set number of generations, limited by the time
  // alone; SayWhatComesFirst words it that way.
  if (options.seconds > 0 && !options.generationsGiven) s.generations = -1;
  return std::nullopt;
}

// [learn-files] Every file the run writes is tried before the first step,
// so that a run of hours never finds out at its end.
std::optional<std::string> WriteProblem(const LearnOptions& options) {
  // The --front file is not among these because it is only read. Empty paths are options that were
  // not given, and the first file that fails decides the message.
  for (const std::string* file : {&options.out, &options.keys, &options.state})
    if (!file->empty())
      if (const int status = TryReplacement(*file); status != 0)
        return *file + ": cannot be written: " + OpeningProblem(status);
  return std::nullopt;
}

// What stops a run that cannot write its files, after the list learned so
// far is put where it can be found.
int StopWithRescue(const std::string& problem, const LearnOptions& options, const Learner& learner) {
  // The records are asked of the learner afresh, so this works both when training was cut short
  // and when the final write failed. They are laid end to end, and the rescue file is given the
  // name of --out without its directory, since that directory may be the very place that cannot be
  // written.
  std::string bytes;
  for (const PatternFileRecord& record : learner.Records()) bytes.append(record.begin(), record.end());
  const auto rescue = WriteRescueFile(std::filesystem::path(options.out).filename().string(), bytes);
  return Report(problem + (rescue ? "; the patterns learned so far are saved in " + *rescue
                                  : "; the patterns learned so far could not be saved anywhere"));
}

// Rounds to whole seconds before splitting them up, so that the carry reaches minutes and hours:
// 3599.6 becomes 3600 and prints as 1:00:00. Hours are not wrapped into days. The rounding suits
// values from 0 up; PrintProgress keeps negative ones away.
std::string Clock(double seconds) {
  const long s = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

// A negative secondsLeft is printed as "unknown". The string that Clock returns lives until the
// whole fprintf statement ends, which keeps its c_str() valid during the call.
void PrintProgress(const LearnProgress& p) {
  std::fprintf(stderr, "%s: best %.1f rows a game, %.0f pieces/s, time left %s\n", p.step.c_str(), p.bestFitness,
               p.piecesPerSecond, p.secondsLeft < 0 ? "unknown" : Clock(p.secondsLeft).c_str());
}

// Said at once: the first progress line comes only after the first round.
void SayWhatComesFirst(const LearnOptions& options) {
  const LearnSettings& s = options.settings;
  // Relies on ParseOptions having settled the count: negative when only --seconds was given, 0
  // when there is nothing but statistics.
  const std::string search = s.generations < 0   ? "a search until the time is up"
                             : s.generations == 0 ? "no search"
                                                  : std::to_string(s.generations) + " generations of search";
  std::fprintf(stderr,
               "learning: %d round%s of %d games of statistics first, then %s; a line follows every round and "
               "generation\n",
               s.rounds, s.rounds == 1 ? "" : "s", s.statisticsGames, search.c_str());
}

// Plays a list on testGames consecutive seeds from testSeed on. The learned list and the game's
// list both come through here with the same options, so a difference in their results stems from
// the lists and not from the seeds. The loaded records have to stay in place until the games are
// over, because PatternSet follows their links.
Summary TestOnHeldOutSeeds(const std::vector<PatternFileRecord>& records, const LearnOptions& options) {
  const LoadedPatterns loaded(records);
  std::vector<GameSource> games;
  for (long i = 0; i < options.testGames; ++i) games.push_back({options.testSeed + static_cast<std::uint32_t>(i), nullptr});
  return Summarise(PlayGames(PatternSet(loaded.Head()), games, 100'000, options.jobs));
}

// The list the game beside this program plays: the build's game directory
// holds both programs, an installed one ships the list in its data.
std::optional<std::filesystem::path> TheGamesList() {
  // The link to the running program gives its directory whatever the working directory is. On
  // failure read_symlink returns an empty path, whose parent is empty too, so the error can be
  // checked one line later.
  std::error_code error;
  const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (error) return std::nullopt;
  // The first match wins, so a list right beside the program hides an installed one. With an error
  // code passed, a missing file gives false instead of an exception. Normalising tidies the path
  // for printing: /usr/bin/../share becomes /usr/share.
  for (const std::filesystem::path& list : {here / "PATTERNS.BRK", here / "../share/games/briko/PATTERNS.BRK"})
    if (std::filesystem::is_regular_file(list, error)) return list.lexically_normal();
  return std::nullopt;
}

// The comparison is an extra: without a list, or with one that cannot be read, it is left out
// silently and the command still succeeds.
void CompareWithTheGamesList(const Summary& learned, const LearnOptions& options) {
  const auto list = TheGamesList();
  if (!list) return;
  std::string error;
  const auto records = ReadPatternFile(*list, error);
  if (!records) return;
  const Summary game = TestOnHeldOutSeeds(*records, options);
  // The change is relative to the game's list: 4400 rows against 4000 give 100 * 400 / 4000 = 10 %
  // more, and 3600 give 10 % fewer, the sign being carried by the word. A mean of 0 cannot be
  // divided by, so the change then counts as 0.
  const double change = game.rowsMean > 0 ? 100 * (learned.rowsMean - game.rowsMean) / game.rowsMean : 0;
  std::printf("the game's list, %s, on the same seeds: %.1f rows a game; the learned list removes %.1f %% %s\n",
              list->c_str(), game.rowsMean, std::abs(change), change >= 0 ? "more" : "fewer");
}

}  // namespace

// What can refuse the run is checked before training starts, since training may take hours. Wrong
// command lines end with Misused, while trouble with files uses Report's default status.
int LearnCommand(const Arguments& arguments) {
  if (HelpAsked(arguments, Help)) return 0;
  LearnOptions options;
  if (const auto problem = ParseOptions(arguments, options))
    return Report(*problem + "; see \"briko-patterns learn --help\"", Misused);
  std::string error;
  std::error_code unknown;
  if (!options.front.empty()) {
    auto front = ReadPatternFile(options.front, error);
    if (!front) return Report(error);
    // This has to happen before the learner is constructed, because it receives the settings
    // there. The optional is not const so that its records can be moved.
    options.settings.front = std::move(*front);
  }
  if (const auto problem = WriteProblem(options)) return Report(*problem);
  // Constructed ahead of the --most-patterns check because the number of patterns that a list must
  // hold is asked of the learner. A limit equal to that number is accepted, and a limit of 0 skips
  // the check.
  Learner learner(options.settings, options.jobs);
  if (options.settings.mostPatterns != 0 && options.settings.mostPatterns < learner.FixedPatterns())
    return Report("--most-patterns " + std::to_string(options.settings.mostPatterns) + " is fewer than the " +
                      std::to_string(learner.FixedPatterns()) +
                      " patterns every list of this family holds; see \"briko-patterns learn --help\"",
                  Misused);
  // A dangling link names a state still to be made.
  if (!options.state.empty() && std::filesystem::exists(options.state, unknown)) {
    std::string problem;
    const auto text = ReadWholeFile(options.state, problem);
    if (!text) return Report(options.state + ": cannot be read: " + problem);
    // A state that does not load ends the run. Starting afresh instead would overwrite that file
    // at the first save.
    if (!learner.LoadState(*text, error)) return Report(options.state + ": " + error);
    std::fprintf(stderr, "going on from %s at %s\n", options.state.c_str(), learner.Describe().c_str());
  }
  SayWhatComesFirst(options);
  // [learn-rescue] A state that cannot be written stops the run at once:
  // the last one written stays, and the list so far is rescued.
  Learn(learner, options.seconds, PrintProgress, [&](const std::string& state) {
    // Without --state there is nothing to save, and the callback answers true so that training
    // continues. A failed write leaves its text in error, which is captured by reference and
    // looked at once Learn has returned.
    return options.state.empty() || WriteWholeFile(options.state, state, error);
  });
  if (!error.empty()) return StopWithRescue(error, options, learner);

  // Fetched once, so that the list tested below is exactly the one written to the file.
  const std::vector<PatternFileRecord> records = learner.Records();
  if (!WritePatternFile(options.out, records, error)) return StopWithRescue(error, options, learner);
  // No rescue is needed if this write fails, as the list itself is already in --out; the test is
  // skipped, though. The family is stored along with the situations because expanding them needs
  // it.
  if (!options.keys.empty() &&
      !WriteWholeFile(options.keys, SituationListText({options.settings.family, learner.Situations()}), error))
    return Report(error);
  std::fputs(PatternsWritten(records.size(), options.out).c_str(), stdout);
  // --test-games 0 leaves out the comparison as well as the test. Otherwise the last seed printed
  // is inclusive: 100 games from seed 1 run to 1 + 100 - 1 = 100.
  if (options.testGames > 0) {
    const Summary summary = TestOnHeldOutSeeds(records, options);
    std::printf("held-out seeds %u to %lu: %.1f rows a game (95 %% interval %.1f to %.1f), median %.1f\n",
                options.testSeed, options.testSeed + options.testGames - 1, summary.rowsMean,
                summary.rowsMean - summary.rowsInterval, summary.rowsMean + summary.rowsInterval, summary.rowsMedian);
    CompareWithTheGamesList(summary, options);
  }
  return 0;
}

// Rebuilds the records from the compact text alone, without a learner or any games.
int ExpandCommand(const Arguments& arguments) {
  constexpr const char* ExpandHelp =
      "usage: briko-patterns expand KEYS FILE\n"
      "\n"
      "Writes the pattern file of a learned list from its compact form, as\n"
      "\"briko-patterns learn --keys\" writes it.\n";
  if (HelpAsked(arguments, ExpandHelp)) return 0;
  if (arguments.size() != 2) return Report("expand takes KEYS and FILE; see \"briko-patterns expand --help\"", Misused);
  std::string error;
  const auto text = ReadWholeFile(arguments[0], error);
  if (!text) return Report(arguments[0] + ": cannot be read: " + error);
  const auto list = ParseSituationList(*text, error);
  if (!list) return Report(arguments[0] + ": " + error);
  // The space is built from the family read from the same text, not from default settings, so that
  // the situations are expanded under the classes they were listed with.
  const auto records = ListRecords(SituationSpace(list->family), list->situations);
  if (!WritePatternFile(arguments[1], records, error)) return Report(error);
  return PrintOut(PatternsWritten(records.size(), arguments[1]));
}

}  // namespace briko::workbench
