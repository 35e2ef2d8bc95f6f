// Every way the program is meant to fail, run end to end: the real program,
// headless, in a game directory that lacks a file, holds a damaged one or
// has too little heap. Each stop must give its exact console text and exit
// code. The start-up failures (title and menu pictures, fonts, the back
// buffer, the mouse driver) are run in tests/shell.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <ostream>

#include "patterns/pattern_record.h"
#include "tests/editor/editor_script.h"
#include "tests/support/game_run.h"

namespace briko::test {
namespace {

const std::string Loading = "загружаемси...\n";
const std::string ToPlay = "key 13\n" + Click(140, 130);
const std::string ToDebug = "key 13\n" + Click(150, 80);
const std::string ToGridEditor = OpenBrowser + New + OrientationButton(1);
// Enough to reach any of the stops below, and to show it when none came.
const std::string Afterwards = Repeated(3, Click(10, 10));

std::string Record(std::uint8_t orientation) { return FileRecord(orientation, 1); }
// The orientation bytes of the records in a pattern file.
std::vector<int> Orientations(const std::string& file) {
  std::vector<int> orientations;
  for (std::size_t at = 0; at < file.size(); at += 109) orientations.push_back(static_cast<unsigned char>(file[at]));
  return orientations;
}

// The program's own report of a missing picture or palette.
std::string NotFound(const std::string& file) { return Loading + "\aФайл не найден " + file + "\n"; }

struct MissingCase {
  const char* file;
  std::string script;  // to the screen that loads it
};
// Named by its case in a failure report, not by its bytes.
void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.file; }

class MissingFile : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingFile, IsNamedAfterTheSwitchToTextMode) {
  const MissingCase& c = GetParam();
  GameDir game;
  game.Remove(c.file);
  RunResult run = game.Run(c.script + Afterwards);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.out, NotFound(c.file));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, MissingFile,
                         testing::Values(MissingCase{"PLAY.PIC", ToPlay}, MissingCase{"PLAY.PAL", ToPlay},
                                         MissingCase{"DEBUG.PIC", ToDebug}, MissingCase{"DEBUG.PAL", ToDebug},
                                         MissingCase{"EDITOR.PIC", OpenBrowser},
                                         MissingCase{"EDITOR.PAL", OpenBrowser},
                                         MissingCase{"CLPBOARD.PIC", ToGridEditor},
                                         MissingCase{"CLPBOARD.PAL", ToGridEditor}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           name[name.find('.')] = '_';
                           return name;
                         });

// A stop with the run-time error report: its code, and the source file of
// the place (the line may move).
struct ErrorCase {
  const char* name;
  std::function<void(const GameDir&)> prepare;
  std::map<std::string, std::string> environment;
  std::vector<std::string> arguments;
  std::string script;
  int code;
  const char* where;
  bool afterLoadingLine = true;  // false: the pattern file is read before it
  // Stops while the browser holds the list: the orientations of the records
  // in its rescue file.
  std::optional<std::vector<int>> rescued = std::nullopt;
};
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

std::string Truncated(const GameDir& game, const std::string& file, std::size_t length) {
  return game.Read(file).substr(0, length);
}

// Sets one byte of a game file.
void Poke(const GameDir& game, const std::string& file, std::size_t offset, std::uint8_t value) {
  std::string bytes = game.Read(file);
  bytes.at(offset) = static_cast<char>(value);
  game.Write(file, bytes);
}

const std::string RecordBytes = std::to_string(sizeof(PatternRecord));
std::string HeapFor(int records) { return std::to_string(64000 + records * sizeof(PatternRecord)); }

// Offsets in a font file: width, height, then after 81 reserved bytes and
// 256 glyphs of 16 words, the 256 double-height entries.
constexpr std::size_t FontWidth = 0, FontHeight = 1, TallEntries = 3 + 81 + 2 * 16 * 256;

const ErrorCase ErrorCases[] = {
    {"PatternFileEndsInAPartialRecord",
     [](const GameDir& g) { g.Write("PATTERNS.BRK", Record(1) + Record(19) + std::string(50, '\1')); },
     {}, {}, "key 13\n", 100, "patterns/pattern_file.cpp", false},
    {"PatternFileOfOneByte", [](const GameDir& g) { g.Write("PATTERNS.BRK", "\x13"); }, {}, {}, "key 13\n", 100,
     "patterns/pattern_file.cpp", false},
    {"NoHeapForAPatternRecord", [](const GameDir& g) { g.Write("PATTERNS.BRK", Record(1) + Record(19)); },
     {{"BRIKO_HEAP", RecordBytes}}, {}, "key 13\n", 203, "patterns/pattern_file.cpp", false},
    {"NoHeapForTheCurrentPattern", [](const GameDir& g) { g.Remove("PATTERNS.BRK"); },
     {{"BRIKO_HEAP", std::to_string(64000 + sizeof(PatternRecord) - 1)}}, {}, "key 13\n", 203,
     "patterns/pattern_list.cpp"},
    {"NoHeapForTheGridEditorsWorkingCopy", [](const GameDir& g) { g.Remove("PATTERNS.BRK"); },
     {{"BRIKO_HEAP", HeapFor(1)}}, {}, ToGridEditor, 203, "editor/grid_editor.cpp", true, std::vector{0}},
    {"NoHeapForAnInsertedCopy", [](const GameDir& g) { g.Remove("PATTERNS.BRK"); },
     {{"BRIKO_HEAP", HeapFor(2)}}, {}, ToGridEditor + ExitGrid + InsertBefore + InsertBefore + Slot(1), 203,
     "editor/pattern_list_edit.cpp", true, std::vector{1}},
    {"ShortPicture", [](const GameDir& g) { g.Write("PLAY.PIC", Truncated(g, "PLAY.PIC", 63999)); }, {}, {},
     ToPlay, 100, "screen/screen.cpp"},
    {"ShortPalette", [](const GameDir& g) { g.Write("CLPBOARD.PAL", Truncated(g, "CLPBOARD.PAL", 767)); }, {},
     {}, ToGridEditor, 100, "screen/screen.cpp", true, std::vector{0}},
    {"ShortFont", [](const GameDir& g) { g.Write("scores.bin", Truncated(g, "scores.bin", 8787)); }, {}, {},
     "key 13\n", 100, "fonts/bitmap_font.cpp"},
    {"ScoreFontTallerThanSixteen", [](const GameDir& g) { Poke(g, "scores.bin", FontHeight, 17); }, {}, {},
     ToPlay, 201, "fonts/bitmap_font.cpp"},
    {"RowCountFontTooWideForTheScreen", [](const GameDir& g) { Poke(g, "sample.bin", FontWidth, 200); }, {},
     {}, ToDebug, 201, "fonts/screen_font.cpp"},
    {"DoubleHeightGlyphBeyondTheFont",
     [](const GameDir& g) {
       Poke(g, "scores.bin", TallEntries + 2 * ('0' - 1), 1);  // 257
       Poke(g, "scores.bin", TallEntries + 2 * ('0' - 1) + 1, 1);
     },
     {}, {}, ToPlay, 201, "fonts/bitmap_font.cpp"},
};

class RunTimeErrorReport : public testing::TestWithParam<ErrorCase> {};

TEST_P(RunTimeErrorReport, StopsWithItsCodeAndPlace) {
  const ErrorCase& c = GetParam();
  GameDir game;
  c.prepare(game);
  RunResult run = game.Run(c.script + Afterwards, c.environment, c.arguments);
  EXPECT_EQ(run.exitCode, c.code) << run.out << run.err;
  const std::string report = "Runtime error " + std::to_string(c.code) + " at " + c.where + ":";
  const std::string expectedStart = (c.afterLoadingLine ? Loading : "") + report;
  EXPECT_EQ(run.out.substr(0, expectedStart.size()), expectedStart) << run.out;
  const std::string rescue = (game.Path() / "PATTERNS-RESCUE-1.BRK").string();
  const std::string ending = c.rescued ? "[0-9]+\\. The patterns are saved in " + rescue + "\n" : "[0-9]+\\.\n";
  EXPECT_TRUE(std::regex_match(run.out.substr(std::min(run.out.size(), expectedStart.size())), std::regex(ending)))
      << "the report ends the output on a line of its own: " << run.out;
  if (c.rescued) {
    const std::string file = game.Read("PATTERNS-RESCUE-1.BRK");
    EXPECT_EQ(file.size() % 109, 0u);
    EXPECT_EQ(Orientations(file), *c.rescued) << "the list as it stood";
    EXPECT_FALSE(game.Exists("PATTERNS.BRK")) << "a rescue leaves the pattern file alone";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RunTimeErrorReport, testing::ValuesIn(ErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace briko::test
