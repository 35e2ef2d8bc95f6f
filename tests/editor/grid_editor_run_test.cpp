// End-to-end runs of the grid editor, reached through the browser.
#include <gtest/gtest.h>

#include "tests/editor/editor_script.h"

namespace briko::test {
namespace {

// The pixels of a selected swatch mark that keep the plain colour 16,
// row by row from its top left corner.
constexpr const char* SelectedMark[7] = {
    "..###..",
    "...#...",
    "#.....#",
    "##...##",
    "#.....#",
    "...#...",
    "..###..",
};

constexpr int MarkX[5] = {76, 135, 194, 243, 302};
constexpr int MarkY = 136;

void ExpectSelectedMark(const ScreenDump& dump, int swatch) {
  SCOPED_TRACE(testing::Message() << "selected mark " << swatch);
  for (int dy = 0; dy < 7; ++dy)
    for (int dx = 0; dx < 7; ++dx)
      EXPECT_EQ(dump.Pixel(MarkX[swatch - 1] + dx, MarkY + dy), SelectedMark[dy][dx] == '#' ? 16 : 19)
          << "dx " << dx << " dy " << dy;
}

void ExpectPlainMark(const ScreenDump& dump, int swatch) {
  EXPECT_EQ(dump.Count(MarkX[swatch - 1], MarkY, MarkX[swatch - 1] + 6, MarkY + 6, 16), 49)
      << "plain mark " << swatch;
}

// The 10 by 10 square of grid cell (c, r) is all in the colour.
void ExpectGridCell(const ScreenDump& dump, int c, int r, std::uint8_t colour) {
  const int x = 107 + 10 * (c - 1);
  const int y = 27 + 10 * (r - 1);
  EXPECT_EQ(dump.Count(x, y, x + 9, y + 9, colour), 100) << "grid cell " << c << "," << r;
}

// Pixels of the dump that differ from the picture file, outside the
// rectangles (both corners included) the screen has drawn on.
struct Rect {
  int x1, y1, x2, y2;
};
int DifferencesFromPicture(const ScreenDump& dump, const std::string& picture, std::initializer_list<Rect> drawn) {
  int differences = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      bool inside = false;
      for (const Rect& r : drawn) inside = inside || (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2);
      if (!inside && dump.Pixel(x, y) != static_cast<std::uint8_t>(picture[y * 320 + x])) ++differences;
    }
  return differences;
}

// The legend beside the grid: the shape box and the orientation number.
constexpr Rect LegendShape{14, 90, 37, 113}, LegendNumber{45, 98, 61, 113};

bool DacIs(const ScreenDump& dump, const std::string& palette) {
  for (int i = 0; i < 768; ++i)
    if (dump.Dac(i / 3, i % 3) != static_cast<std::uint8_t>(palette[i])) return false;
  return true;
}

TEST(GridEditorRun, NewPatternPaintedInsertedAndSaved) {
  EditorGame game;
  const RunResult run = game.Run(OpenBrowser + New + OrientationButton(19) + DumpTo("opened.bin") +
                                 Swatch(3) + GridCell(1, 1) + GridCell(10, 10) + Swatch(2) + GridCell(5, 6) +
                                 GridCell(5, 4) +      // the piece's own cell: never painted
                                 Click(107, 60) +      // the grid's drawn left column does not answer
                                 Click(150, 27) +      // nor its top row
                                 Click(206, 126) +     // its bottom right corner does: cell (10, 10)
                                 DumpTo("painted.bin") + ExitGrid + DumpTo("back.bin") +
                                 InsertBefore +        // an empty list takes it without a second click
                                 DumpTo("inserted.bin") + ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;

  Cells expected = PresetCells(19);
  CellOf(expected, 1, 1) = 3;
  CellOf(expected, 5, 6) = 2;
  CellOf(expected, 10, 10) = 2;
  EXPECT_EQ(game.Read("PATTERNS.BRK"), FileRecord(19, expected));

  const ScreenDump opened = game.Dump("opened.bin");
  ASSERT_TRUE(opened.Valid());
  EXPECT_TRUE(DacIs(opened, game.Read("CLPBOARD.PAL")));
  EXPECT_EQ(DifferencesFromPicture(opened, game.Read("CLPBOARD.PIC"), {{107, 27, 206, 126}, {302, 136, 308, 142}, LegendShape, LegendNumber}), 0);
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 10; ++r) ExpectGridCell(opened, c, r, CellOf(expected, c, r) == 0 ? PieceColour : AnyColour);
  ExpectSelectedMark(opened, 5);

  const ScreenDump painted = game.Dump("painted.bin");
  ASSERT_TRUE(painted.Valid());
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      constexpr std::uint8_t Colours[4] = {PieceColour, AnyColour, EmptyColour, BlockColour};
      ExpectGridCell(painted, c, r, Colours[CellOf(expected, c, r)]);
    }
  }
  ExpectSelectedMark(painted, 2);
  ExpectPlainMark(painted, 3);
  ExpectPlainMark(painted, 5);
  EXPECT_EQ(DifferencesFromPicture(painted, game.Read("CLPBOARD.PIC"),
                                   {{107, 27, 206, 126},
                                    {135, 136, 141, 142},
                                    {194, 136, 200, 142},
                                    {302, 136, 308, 142},
                                    LegendShape,
                                    LegendNumber}),
            0);

  // Back in the browser: the preview shows the result, the page is empty.
  const ScreenDump back = game.Dump("back.bin");
  ASSERT_TRUE(back.Valid());
  EXPECT_TRUE(DacIs(back, game.Read("EDITOR.PAL")));
  EXPECT_EQ(back.Count(284, 45, 285, 46, BlockColour), 4);
  EXPECT_EQ(back.Count(292, 51, 295, 54, PieceColour), 16);  // cells (5, 4) to (6, 5)
  EXPECT_EQ(back.Count(302, 63, 303, 64, EmptyColour), 4);   // cell (10, 10)
  for (int slot = 1; slot <= 30; ++slot) {
    const Corner corner = SlotCorner(slot);
    EXPECT_EQ(back.Count(corner.x, corner.y, corner.x + 19, corner.y + 19, EmptySlotColour), 400) << "slot " << slot;
  }

  const ScreenDump inserted = game.Dump("inserted.bin");
  ASSERT_TRUE(inserted.Valid());
  EXPECT_EQ(inserted.Count(13, 73, 14, 74, BlockColour), 4);
  EXPECT_EQ(inserted.Count(21, 79, 24, 82, PieceColour), 16);
  EXPECT_EQ(inserted.Count(31, 91, 32, 92, EmptyColour), 4);
  EXPECT_EQ(inserted.Count(43, 73, 62, 92, EmptySlotColour), 400);
}

TEST(GridEditorRun, EveryOpeningSelectsSwatchFive) {
  EditorGame game;
  const RunResult run = game.Run(OpenBrowser + New + OrientationButton(1) + Swatch(2) + Swatch(2) + ExitGrid +
                                 Edit + DumpTo("reopened.bin") + GridCell(1, 1) + ExitGrid +
                                 Edit + ExitGrid +  // leaving at once keeps the pattern as it was
                                 InsertAfter + ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;

  Cells expected = PresetCells(1);
  CellOf(expected, 1, 1) = 5;
  EXPECT_EQ(game.Read("PATTERNS.BRK"), FileRecord(1, expected));

  const ScreenDump reopened = game.Dump("reopened.bin");
  ASSERT_TRUE(reopened.Valid());
  ExpectSelectedMark(reopened, 5);
  // The other marks are as the picture shows them.
  EXPECT_EQ(DifferencesFromPicture(reopened, game.Read("CLPBOARD.PIC"), {{107, 27, 206, 126}, {302, 136, 308, 142}, LegendShape, LegendNumber}), 0);
  for (int c = 4; c <= 7; ++c) ExpectGridCell(reopened, c, 4, PieceColour);
  ExpectGridCell(reopened, 4, 5, AnyColour);
}

TEST(GridEditorRun, EachOrientationButtonStartsItsPreset) {
  EditorGame game;
  std::string script = OpenBrowser;
  std::string expected;
  for (int o = 1; o <= 19; ++o) {
    script += New + OrientationButton(o) + ExitGrid + InsertAfter + (o == 1 ? "" : Slot(o - 1));
    expected += FileRecord(static_cast<std::uint8_t>(o), PresetCells(o));
  }
  const RunResult run = game.Run(script + ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(game.Read("PATTERNS.BRK"), expected);
}

// The legend's 4 by 4 box of 6-pixel cells, row by row: 'o' piece, '-' any.
std::string LegendOnScreen(const ScreenDump& dump) {
  std::string cells;
  for (int m = 0; m < 4; ++m)
    for (int k = 0; k < 4; ++k) {
      const int x = LegendShape.x1 + 6 * k, y = LegendShape.y1 + 6 * m;
      cells += dump.Count(x, y, x + 5, y + 5, PieceColour) == 36 ? 'o'
               : dump.Count(x, y, x + 5, y + 5, AnyColour) == 36 ? '-'
                                                                  : '?';
    }
  return cells;
}
std::string ShapeText(int orientation) {
  std::string cells;
  for (int m = 0; m < 4; ++m)
    for (int k = 0; k < 4; ++k) cells += PieceShape[orientation - 1][m][k] ? 'o' : '-';
  return cells;
}
std::string LegendNumberOnScreen(const ScreenDump& dump, const GameDir& game) {
  std::string error;
  const auto font = tools::ReadFontGlyphs(game.Path() / "sample.bin", error);
  return font ? tools::ReadTextOnScreen(dump.bytes.data(), *font, LegendNumber.x1, LegendNumber.y1, 3, 7, 24) : "";
}

TEST(GridEditorRun, TheLegendShowsTheOrientationBeingEdited) {
  EditorGame game;
  // A record of an orientation the catalogue lacks, as a damaged file may hold.
  game.Write("PATTERNS.BRK", FileRecord(30, 1));
  std::string script = OpenBrowser;
  const int orientations[] = {1, 2, 15, 19};
  for (int o : orientations) script += New + OrientationButton(o) + DumpTo("new" + std::to_string(o) + ".bin") + ExitGrid;
  script += Cut + Slot(1) + Edit + DumpTo("foreign.bin") + ExitGrid;
  const RunResult run = game.Run(script + ExitBrowser + ExitProgram);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (int o : orientations) {
    SCOPED_TRACE(testing::Message() << "orientation " << o);
    const ScreenDump dump = game.Dump("new" + std::to_string(o) + ".bin");
    EXPECT_EQ(LegendOnScreen(dump), ShapeText(o));
    EXPECT_EQ(LegendNumberOnScreen(dump, game), (std::to_string(o) + "  ").substr(0, 3));
  }
  const ScreenDump foreign = game.Dump("foreign.bin");
  EXPECT_EQ(LegendOnScreen(foreign), std::string(16, '-'));
  EXPECT_EQ(LegendNumberOnScreen(foreign, game), "30 ");
}

}  // namespace
}  // namespace briko::test
