/*
 * Tests BitmapFont without a screen: a derived font stores what PutPixel receives in a map, and
 * the tests compare that map with coordinates worked out by hand. The fixture initialises the font
 * and sets two colours before each test, and the tests then set the size and fill in glyph rows
 * directly. Glyph tables are indexed by character code minus one, so 'a' - 1 is the entry of 'a'.
 * Errors that stop the program are caught through StopCode, which hands back the code and the
 * console text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "fonts/bitmap_font.h"
#include "platform/pc/stop.h"
#include "tests/support/stops.h"

namespace briko {
namespace {

// Keeps every pixel it is given, so a test sees exactly what was drawn.
class RecordingFont : public BitmapFont {
 public:
  void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) override {
    // A later write to the same place replaces the colour, while the counter still goes up.
    pixels[{x, y}] = colour;
    ++writes;
  }
  // Returns -1 for a pixel that was never written, which keeps untouched apart from painted in
  // Paper.
  int At(int x, int y) const {
    auto it = pixels.find({x, y});
    return it == pixels.end() ? -1 : it->second;
  }
  std::map<std::pair<int, int>, int> pixels;
  int writes = 0;
};

constexpr int Paper = 7, Ink = 24;

class Font : public testing::Test {
 protected:
  void SetUp() override {
    font.Init();
    font.SetColours(Paper, Ink);
  }
  void Shape(int width, int height, int spacing) {
    // Values are narrowed to eight bits, so they must lie between 0 and 255.
    font.Width = static_cast<std::uint8_t>(width);
    font.Height = static_cast<std::uint8_t>(height);
    font.SetSpacing(static_cast<std::uint8_t>(spacing));
  }
  RecordingFont font;
};

// The stop's code; the console output goes to *output.
int StopCode(const std::function<void()>& action, std::string* output) {
  test::Stopped stopped = test::RunUntilStop(action);
  *output = stopped.out;
  return stopped.code;
}

TEST_F(Font, InitClearsGlyphsAndMakesNoGlyphTall) {
  // Gives Init something to clear; on a fresh font the checks below could pass without it doing
  // anything.
  font.Glyphs[10][3] = 0xFFFF;
  font.TallGlyph[5] = 9;
  font.Width = font.Height = 8;
  font.Init();
  EXPECT_EQ(font.Width, 0);
  EXPECT_EQ(font.Height, 0);
  EXPECT_EQ(font.Spacing, 1);
  EXPECT_EQ(font.Glyphs[10][3], 0);
  for (std::int16_t entry : font.TallGlyph) EXPECT_EQ(entry, -1);
  // Opaque, so even an empty glyph with a size would paint its box.
  font.DrawText(10, 10, "0A", true);  // Width and Height 0: nothing at all
  EXPECT_EQ(font.writes, 0);
}

TEST_F(Font, EveryCharacterAdvancesByWidthAndSpacing) {
  struct Case {
    int width, spacing, thirdX;
  };
  // thirdX is 100 + 2 * (width + spacing): width 16 with spacing 1 gives 134.
  for (const Case c : {Case{16, 1, 134}, Case{5, 1, 112}, Case{10, 0, 120}, Case{3, 4, 114}}) {
    SCOPED_TRACE(c.width);
    font.pixels.clear();
    Shape(c.width, 1, c.spacing);
    // Only the top left pixel is set, so it marks exactly where the character starts.
    font.Glyphs['a' - 1][0] = 0x8000;
    font.Glyphs['c' - 1][0] = 0x8000;
    font.TallGlyph['b' - 1] = 'a';  // a tall glyph advances like any other
    font.DrawText(100, 50, "abc", false);
    EXPECT_EQ(font.At(100, 50), Ink);
    EXPECT_EQ(font.At(c.thirdX, 50), Ink);
  }
}

TEST_F(Font, TransparentDrawsOnlyInkAndOpaquePaintsTheGlyphBoxButNotTheSpacing) {
  Shape(4, 3, 2);
  font.Glyphs['x' - 1] = {0x9000, 0x6000, 0x0000};  // #..# / .##. / ....
  font.DrawText(0, 0, "xx", false);
  // Each glyph has four ink pixels, and the second starts at x = 4 + 2 = 6.
  EXPECT_EQ(font.pixels.size(), 8u);
  EXPECT_EQ(font.At(0, 0), Ink);
  EXPECT_EQ(font.At(3, 0), Ink);
  EXPECT_EQ(font.At(1, 0), -1);
  EXPECT_EQ(font.At(6, 0), Ink);

  font.pixels.clear();
  font.DrawText(0, 0, "xx", true);
  EXPECT_EQ(font.pixels.size(), 24u);  // two 4 by 3 boxes
  EXPECT_EQ(font.At(1, 0), Paper);
  EXPECT_EQ(font.At(2, 2), Paper);
  EXPECT_EQ(font.At(4, 0), -1);  // spacing columns stay untouched
  EXPECT_EQ(font.At(5, 1), -1);
  EXPECT_EQ(font.At(7, 1), Ink);
}

TEST_F(Font, Bit15IsTheLeftmostColumnAndRowsRunDownwards) {
  Shape(16, 3, 1);
  // Bit 15 lands on x = 20 and bit 0 on x = 35. In the last row bit 1 is column 14, hence x = 34.
  font.Glyphs['q' - 1] = {0x8001, 0x4000, 0x0002};
  font.DrawGlyph(20, 30, 'q', false);
  std::map<std::pair<int, int>, int> expected = {
      {{20, 30}, Ink}, {{35, 30}, Ink}, {{21, 31}, Ink}, {{34, 32}, Ink}};
  EXPECT_EQ(font.pixels, expected);
}

TEST_F(Font, ColumnsPastTheSixteenthAreClear) {
  // A row holds 16 bits, yet a width of 18 is allowed; opaque drawing fills the two extra columns
  // with Paper.
  Shape(18, 1, 0);
  font.Glyphs['w' - 1][0] = 0xFFFF;
  font.DrawGlyph(0, 0, 'w', true);
  EXPECT_EQ(font.At(15, 0), Ink);
  EXPECT_EQ(font.At(16, 0), Paper);
  EXPECT_EQ(font.At(17, 0), Paper);
}

TEST_F(Font, TallGlyphDrawsItsTargetTwiceAsHighBottomAligned) {
  Shape(2, 3, 1);
  // Only the height doubles: four ink pixels become eight, in rows 17 to 22, and the columns stay
  // 10 and 11.
  font.Glyphs['B' - 1] = {0x8000, 0x4000, 0xC000};  // #. / .# / ##
  font.TallGlyph['A' - 1] = 'B';
  font.DrawGlyph(10, 20, 'A', false);
  // Rows of glyph B doubled, from y - Height to y + Height - 1.
  std::map<std::pair<int, int>, int> expected = {{{10, 17}, Ink}, {{10, 18}, Ink}, {{11, 19}, Ink},
                                                 {{11, 20}, Ink}, {{10, 21}, Ink}, {{11, 21}, Ink},
                                                 {{10, 22}, Ink}, {{11, 22}, Ink}};
  EXPECT_EQ(font.pixels, expected);

  // Zero and negative entries mean no tall glyph, so B is drawn at its own height from y = 20
  // down.
  for (std::int16_t normal : {0, -1, -300}) {
    font.pixels.clear();
    font.TallGlyph['B' - 1] = normal;
    font.DrawGlyph(10, 20, 'B', false);
    EXPECT_EQ(font.pixels.size(), 4u);
    EXPECT_EQ(font.At(10, 20), Ink);
    EXPECT_EQ(font.At(11, 22), Ink);
  }
}

TEST_F(Font, GlyphsOutsideTheFontAreRangeErrors) {
  Shape(4, 4, 1);
  struct Case {
    const char* what;
    std::function<void()> action;
  };
  const Case cases[] = {
      {"character 0", [&] { font.DrawText(0, 0, std::string("1\0", 2), true); }},
      {"tall glyph 257", [&] { font.TallGlyph['1' - 1] = 257, font.DrawGlyph(0, 20, '1', true); }},
      {"height 17", [&] { font.Height = 17, font.DrawGlyph(0, 0, '1', true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left behind; a remaining tall entry of 257 would stop the height
    // case for the wrong reason.
    font.Init();
    Shape(4, 4, 1);
    std::string output;
    EXPECT_EQ(StopCode(c.action, &output), RangeError);
    EXPECT_THAT(output, testing::MatchesRegex("Runtime error 201 at fonts/bitmap_font\\.cpp:[0-9]+\\.\n"));
  }
  // Glyph 256 is reachable, as a tall glyph's target.
  Shape(4, 4, 1);
  // 256 is the last valid target, stored at index 255. With height 4 and y = 20 its top row is
  // drawn at y = 16.
  font.TallGlyph['1' - 1] = 256;
  font.Glyphs[255][0] = 0x8000;
  font.DrawGlyph(0, 20, '1', false);
  EXPECT_EQ(font.At(0, 16), Ink);
}

}  // namespace
}  // namespace briko
