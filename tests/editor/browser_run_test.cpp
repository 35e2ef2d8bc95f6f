// End-to-end runs of the pattern browser: paging, cut, insert and saving.
#include <gtest/gtest.h>

#include "tests/editor/editor_script.h"

namespace briko::test {
namespace {

// Records told apart by the code that fills them, and the colour that
// code is drawn in.
const std::string A = FileRecord(19, 2), B = FileRecord(19, 3), C = FileRecord(19, 4), D = FileRecord(19, 5);
constexpr int ColourA = EmptyColour, ColourB = BlockColour, ColourC = WallColour, ColourD = SolidColour;

// The one colour of a 20 by 20 square, or -1 when it holds several.
int SquareColour(const ScreenDump& dump, int x, int y) {
  const std::uint8_t colour = dump.Pixel(x, y);
  return dump.Count(x, y, x + 19, y + 19, colour) == 400 ? colour : -1;
}
int SlotColour(const ScreenDump& dump, int slot) {
  const Corner corner = SlotCorner(slot);
  return SquareColour(dump, corner.x, corner.y);
}
int PreviewColour(const ScreenDump& dump) { return SquareColour(dump, 284, 45); }

// Nothing drawn over the preview place: the picture shows there.
bool NoPreview(const ScreenDump& dump, const std::string& picture) {
  for (int y = 45; y <= 64; ++y)
    for (int x = 284; x <= 303; ++x)
      if (dump.Pixel(x, y) != static_cast<std::uint8_t>(picture[y * 320 + x])) return false;
  return true;
}

// The colours of slots 1 to 30.
std::vector<int> Page(const ScreenDump& dump) {
  std::vector<int> colours;
  for (int slot = 1; slot <= 30; ++slot) colours.push_back(SlotColour(dump, slot));
  return colours;
}
std::vector<int> PageOf(std::initializer_list<int> shown) {
  std::vector<int> colours(shown);
  colours.resize(30, EmptySlotColour);
  return colours;
}

TEST(BrowserRun, CutOfTheHeadMakesItsSuccessorTheHead) {
  EditorGame game;
  game.Write("PATTERNS.BRK", A + B + C);
  const RunResult run = game.Run(OpenBrowser + DumpTo("opened.bin") + Cut + Slot(1) + DumpTo("cut.bin") +
                                 ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(game.Read("PATTERNS.BRK"), B + C);

  const ScreenDump opened = game.Dump("opened.bin");
  EXPECT_EQ(Page(opened), PageOf({ColourA, ColourB, ColourC}));
  EXPECT_TRUE(NoPreview(opened, game.Read("EDITOR.PIC")));
  const ScreenDump cut = game.Dump("cut.bin");
  EXPECT_EQ(Page(cut), PageOf({ColourB, ColourC}));
  EXPECT_EQ(PreviewColour(cut), ColourA);
}

TEST(BrowserRun, CutOfTheOnlyPatternLeavesAnEmptyListAndTheCutPatternInThePreview) {
  EditorGame game;
  game.Write("PATTERNS.BRK", A);
  const RunResult run = game.Run(OpenBrowser + Cut + Slot(1) + DumpTo("cut.bin") + Forward + Cut + Slot(1) +
                                 DumpTo("after.bin") + ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Saved as an empty list: CurrentPattern, emptied.
  EXPECT_EQ(game.Read("PATTERNS.BRK"), FileRecord(0, 2));
  const ScreenDump cut = game.Dump("cut.bin");
  EXPECT_EQ(Page(cut), PageOf({}));
  EXPECT_EQ(PreviewColour(cut), ColourA);
  // Forward and Cut do nothing on an empty list.
  EXPECT_EQ(game.Dump("after.bin").bytes, cut.bytes);
}

TEST(BrowserRun, ExitWithAnEmptyListWritesOneEmptyRecordAndEmptiesCurrentPattern) {
  EditorGame game;
  const std::string reopen = Click(145, 25);
  const RunResult run = game.Run(OpenBrowser + New + OrientationButton(2) + ExitGrid + ExitBrowser + reopen +
                                 DumpTo("reopened.bin") +
                                 Edit + InsertBefore + InsertAfter +  // nothing to edit or insert now
                                 ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(game.Read("PATTERNS.BRK"), FileRecord(0, PresetCells(2)));
  EXPECT_TRUE(NoPreview(game.Dump("reopened.bin"), game.Read("EDITOR.PIC")));
}

TEST(BrowserRun, ForwardNeedsAFirstPatternOnTheNextPage) {
  {
    EditorGame game;
    game.Write("PATTERNS.BRK", Repeated(30, A));
    const RunResult run = game.Run(OpenBrowser + Forward + DumpTo("forward.bin") + ExitBrowser + ExitProgram);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Page(game.Dump("forward.bin")), std::vector<int>(30, ColourA));
    EXPECT_EQ(game.Read("PATTERNS.BRK"), Repeated(30, A));
  }
  {
    EditorGame game;
    game.Write("PATTERNS.BRK", Repeated(30, A) + D);
    const RunResult run = game.Run(OpenBrowser + Back + DumpTo("back.bin") + Forward + DumpTo("page2.bin") +
                                   Forward + DumpTo("still2.bin") + ExitBrowser + Click(145, 25) +
                                   DumpTo("reopened.bin") + ExitBrowser + ExitProgram);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Page(game.Dump("back.bin")), std::vector<int>(30, ColourA));
    EXPECT_EQ(Page(game.Dump("page2.bin")), PageOf({ColourD}));
    EXPECT_EQ(Page(game.Dump("still2.bin")), PageOf({ColourD}));
    // Every opening starts on page 1.
    EXPECT_EQ(Page(game.Dump("reopened.bin")), std::vector<int>(30, ColourA));
    EXPECT_EQ(game.Read("PATTERNS.BRK"), Repeated(30, A) + D);
  }
}

TEST(BrowserRun, CutOfTheOnlyPatternOnALaterPage) {
  EditorGame game;
  game.Write("PATTERNS.BRK", Repeated(30, A) + D);
  const RunResult run = game.Run(OpenBrowser + Forward + Cut + Slot(1) + DumpTo("cut.bin") + Back +
                                 DumpTo("back.bin") + ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const ScreenDump cut = game.Dump("cut.bin");
  EXPECT_EQ(Page(cut), PageOf({}));  // still page 2, now empty
  EXPECT_EQ(PreviewColour(cut), ColourD);
  EXPECT_EQ(Page(game.Dump("back.bin")), std::vector<int>(30, ColourA));
  EXPECT_EQ(game.Read("PATTERNS.BRK"), Repeated(30, A));
}

TEST(BrowserRun, InsertBeforeTheHeadAndAfterTheLast) {
  EditorGame game;
  game.Write("PATTERNS.BRK", A + B + C);
  const RunResult run = game.Run(OpenBrowser + Cut + Slot(2) + InsertBefore + Slot(1) + InsertAfter + Slot(3) +
                                 DumpTo("inserted.bin") + ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Page(game.Dump("inserted.bin")), PageOf({ColourB, ColourA, ColourC, ColourB}));
  EXPECT_EQ(game.Read("PATTERNS.BRK"), B + A + C + B);
}

TEST(BrowserRun, ASecondClickThatHitsNothingIsUsedUp) {
  EditorGame game;
  game.Write("PATTERNS.BRK", A + B);
  // Each miss is used up, so the Exit click after it (or that it is) would
  // otherwise be taken as a button and end the run early.
  const std::string misses = Slot(3) +        // an empty slot
                             ExitBrowser +    // a button
                             Click(13, 80) +  // the thumbnail's left column, outside its click box
                             Click(20, 73) +  // the thumbnail's top row, likewise
                             Click(43, 90);   // between two click boxes
  std::string script = OpenBrowser;
  for (std::size_t line = 0; line < misses.size();) {
    const std::size_t end = misses.find('\n', line) + 1;
    script += Cut + misses.substr(line, end - line);
    line = end;
  }
  script += DumpTo("missed.bin") +
            Cut + Click(72, 100) +  // the bottom right corner of slot 2's click box, below its thumbnail
            InsertBefore + Slot(2) + InsertAfter + ExitBrowser + InsertBefore + Click(13, 80) +
            DumpTo("end.bin") + ExitBrowser + ExitProgram;
  const RunResult run = game.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const ScreenDump missed = game.Dump("missed.bin");
  EXPECT_EQ(Page(missed), PageOf({ColourA, ColourB}));
  EXPECT_TRUE(NoPreview(missed, game.Read("EDITOR.PIC")));
  const ScreenDump end = game.Dump("end.bin");
  EXPECT_EQ(Page(end), PageOf({ColourA}));
  EXPECT_EQ(PreviewColour(end), ColourB);
  EXPECT_EQ(game.Read("PATTERNS.BRK"), A);
}

TEST(BrowserRun, NewFollowedByAClickOutsideTheOrientationButtonsDoesNothing) {
  EditorGame game;
  const RunResult run = game.Run(OpenBrowser + New + Click(33, 33) +  // right of orientation 1
                                 New + Click(19, 44) +                 // between the two rows
                                 New + Click(289, 54) +                // where orientation 20 would be
                                 DumpTo("browser.bin") + ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const ScreenDump browser = game.Dump("browser.bin");
  EXPECT_EQ(Page(browser), PageOf({}));
  // CurrentPattern was never set: the file holds it, empty, as it started.
  EXPECT_EQ(game.Read("PATTERNS.BRK"), FileRecord(0, 0));
}

}  // namespace
}  // namespace briko::test
