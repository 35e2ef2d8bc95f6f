#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fonts/bitmap_font.h"
#include "fonts/extra_glyphs.h"

namespace briko {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path GameDir = BRIKO_GAME_DIR;
const char* const Screens[] = {"TITLE", "MENU", "PLAY", "DEBUG", "EDITOR", "CLPBOARD"};

TEST(GeneratedFiles, HaveTheirFixedSizesAndPaletteRange) {
  for (const char* screen : Screens) {
    SCOPED_TRACE(screen);
    EXPECT_EQ(ReadFile(GameDir / (std::string(screen) + ".PIC")).size(), 64000u);
    const Bytes palette = ReadFile(GameDir / (std::string(screen) + ".PAL"));
    ASSERT_EQ(palette.size(), 768u);
    // The DAC holds six bits per channel, so 63 is the brightest value.
    EXPECT_LE(*std::max_element(palette.begin(), palette.end()), 63);
  }
  EXPECT_EQ(ReadFile(GameDir / "sample.bin").size(), 8788u);
  EXPECT_EQ(ReadFile(GameDir / "scores.bin").size(), 8788u);
}

TEST(GeneratedFiles, AreTheSameOnEveryRun) {
  // The process id keeps test runs that go on at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("briko-assets-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The single quotes keep a path with spaces together as one shell argument.
  const std::string command =
      std::string("'") + BRIKO_MAKE_ASSETS + "' '" + dir.string() + "' '" + BRIKO_DEJAVU_DIR + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const auto& entry : fs::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename());
    // A file missing from the game directory reads as empty, so it shows up as a difference here.
    EXPECT_EQ(ReadFile(entry.path()), ReadFile(GameDir / entry.path().filename()));
  }
  // Six screens with a picture and a palette each, plus two fonts, make 14. The loop above looks
  // only at files that were made, so this count is what catches one that was not.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 14);
  fs::remove_all(dir);
}

// Both corners included.
struct Area {
  int x1, y1, x2, y2;
};

struct Picture {
  explicit Picture(const std::string& screen)
      : pixels(ReadFile(GameDir / (screen + ".PIC"))), palette(ReadFile(GameDir / (screen + ".PAL"))) {}
  // Bounds-checked on the whole buffer: an offset past the last pixel throws instead of reading
  // stray memory.
  int At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * 320 + x); }
  // The bare ground: the colour most of the picture shows.
  int Ground() const {
    std::array<int, 256> count{};
    for (std::uint8_t p : pixels) ++count[p];
    // On a tie the lowest colour number wins, as max_element gives the first of equal counts.
    return static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
  }
  // The share of the area's pixels, 0 to 1, that differ from the ground colour. Both corners
  // count, hence the + 1 in each side.
  double Drawn(Area a) const {
    const int ground = Ground();
    int drawn = 0;
    for (int y = a.y1; y <= a.y2; ++y)
      for (int x = a.x1; x <= a.x2; ++x) drawn += At(x, y) != ground;
    return static_cast<double>(drawn) / ((a.x2 - a.x1 + 1) * (a.y2 - a.y1 + 1));
  }
  int Light(int colour) const {  // rough lightness, 0 to 63
    // The weights add up to 100, so a full white of 63, 63, 63 gives 63.
    return (30 * palette.at(3 * colour) + 59 * palette.at(3 * colour + 1) + 11 * palette.at(3 * colour + 2)) / 100;
  }
  // The sum of the three channel differences, from 0 for equal colours to 3 * 63 = 189 for black
  // against white.
  int Distance(int a, int b) const {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(palette.at(3 * a + c) - palette.at(3 * b + c));
    return d;
  }
  Bytes pixels, palette;
};

// Every place a click answers, as the pixels that answer.
std::vector<Area> ClickAreas(const std::string& screen) {
  // These are the MenuAreas bounds moved in by one pixel on each side: left 92 and right 199
  // become 93 and 198.
  if (screen == "MENU") return {{93, 6, 198, 46}, {75, 55, 225, 103}, {101, 113, 183, 155}, {99, 157, 177, 189}};
  if (screen == "DEBUG") return {{179, 146, 262, 161}, {179, 171, 262, 189}};
  std::vector<Area> areas;
  if (screen == "EDITOR") {
    // Eight places 30 pixels apart: the first spans x 44 to 69, the last 254 to 279.
    for (int i = 0; i < 8; ++i) areas.push_back({44 + 30 * i, 168, 69 + 30 * i, 186});
    // Ten places in this row and nine in the next, on the same columns: k = 1 gives x 19 to 32, k
    // = 10 gives 289 to 302.
    for (int k = 1; k <= 10; ++k) areas.push_back({30 * k - 11, 26, 30 * k + 2, 40});
    for (int k = 1; k <= 9; ++k) areas.push_back({30 * k - 11, 47, 30 * k + 2, 61});
    // Only y1 and y2 of these rows are used. The columns come from c: 1 gives x 14 to 42, 10 gives
    // 284 to 312.
    for (Area rows : {Area{0, 74, 0, 100}, Area{0, 102, 0, 128}, Area{0, 130, 0, 156}})
      for (int c = 1; c <= 10; ++c) areas.push_back({14 + 30 * (c - 1), rows.y1, 42 + 30 * (c - 1), rows.y2});
  }
  if (screen == "CLPBOARD") {
    for (int x1 : {28, 105, 164, 218, 271}) areas.push_back({x1, 154, x1 + 36, 193});
    areas.push_back({223, 62, 306, 77});   // exit
    areas.push_back({108, 28, 206, 126});  // the grid
  }
  return areas;
}

TEST(GeneratedPictures, EveryClickAreaShowsADrawnElement) {
  for (const char* screen : {"MENU", "DEBUG", "EDITOR", "CLPBOARD"}) {
    const Picture picture(screen);
    for (const Area& a : ClickAreas(screen)) {
      SCOPED_TRACE(std::string(screen) + " area from (" + std::to_string(a.x1) + ", " + std::to_string(a.y1) + ")");
      // Up to a tenth of an area may show the ground. The first menu area has 106 * 41 = 4346
      // pixels, so at least 3912 must be drawn.
      EXPECT_GE(picture.Drawn(a), 0.9);
    }
  }
}

TEST(GeneratedPictures, MenuButtonsLieInsideTheirStrictBounds) {
  const Picture menu("MENU");
  for (const Area& inside : ClickAreas("MENU")) {
    // Widening by one pixel gives back the strict bounds, where a click is not answered; a button
    // drawn there would look clickable and not react.
    const Area bound{inside.x1 - 1, inside.y1 - 1, inside.x2 + 1, inside.y2 + 1};
    SCOPED_TRACE(bound.x1);
    for (int x = bound.x1; x <= bound.x2; ++x) {
      EXPECT_EQ(menu.At(x, bound.y1), menu.Ground());
      EXPECT_EQ(menu.At(x, bound.y2), menu.Ground());
    }
    for (int y = bound.y1; y <= bound.y2; ++y) {
      EXPECT_EQ(menu.At(bound.x1, y), menu.Ground());
      EXPECT_EQ(menu.At(bound.x2, y), menu.Ground());
    }
  }
}

TEST(GeneratedPictures, TitleAndPlaceOfTheWellAreDrawn) {
  EXPECT_GE(Picture("TITLE").Drawn({60, 40, 260, 160}), 0.1);  // the name and the key line
  // Frames right around the wells, at WellOffsetX 64 and 0.
  EXPECT_GE(Picture("PLAY").Drawn({99, 50, 171, 176}), 0.99);
  // The same frame as in PLAY, 64 pixels further left: 99 - 64 = 35 and 171 - 64 = 107.
  EXPECT_GE(Picture("DEBUG").Drawn({35, 50, 107, 176}), 0.99);
}

// The digit texts are drawn opaque, which leaves the blank column after each
// glyph as the picture has it: the picture's paper must be there already.
TEST(GeneratedPictures, PaperLiesUnderTheScoreAndTheRowCount) {
  struct Case {
    const char* screen;
    Area text;
  };
  for (const Case& c : {Case{"PLAY", {215, 60, 312, 75}}, Case{"DEBUG", {190, 109, 224, 124}}}) {
    const Picture picture(c.screen);
    // The first wrong pixel ends the test, rather than one report for each of up to 98 * 16
    // pixels.
    for (int y = c.text.y1; y <= c.text.y2; ++y)
      for (int x = c.text.x1; x <= c.text.x2; ++x) ASSERT_EQ(picture.At(x, y), 7) << c.screen << " " << x << "," << y;
  }
}

TEST(GeneratedPalettes, CellCodesDifferAtAGlanceAndDigitsStandOut) {
  struct Case {
    const char* screen;
    std::vector<int> colours;
  };
  const Case cases[] = {
      {"PLAY", {249, 7, 24, 251, 250, 248}},
      {"DEBUG", {249, 7, 24, 251, 250, 55}},
      {"EDITOR", {249, 7, 24, 251, 250, 248}},
      {"CLPBOARD", {249, 7, 24, 251, 250, 248, 16, 19}},
  };
  for (const Case& c : cases) {
    const Picture picture(c.screen);
    // Each pair is compared once, since j starts after i; six colours make 15 pairs.
    for (std::size_t i = 0; i < c.colours.size(); ++i)
      for (std::size_t j = i + 1; j < c.colours.size(); ++j)
        EXPECT_GE(picture.Distance(c.colours[i], c.colours[j]), 20)
            << c.screen << ": " << c.colours[i] << " and " << c.colours[j];
  }
  const Picture play("PLAY"), debug("DEBUG");
  EXPECT_GE(play.Light(7) - play.Light(24), 30);   // score: ink 24 on paper 7
  EXPECT_GE(debug.Light(7) - debug.Light(19), 25);  // row count: ink 19 on paper 7
}

TEST(GeneratedPalettes, TheSelectedSwatchMarkIsLitAndThePlainOnesRecede) {
  const Picture editor("CLPBOARD");
  const int rail = editor.At(30, 139);  // the rail between the marks
  EXPECT_GE(editor.Light(19) - editor.Light(16), 20);
  EXPECT_LT(editor.Distance(16, rail), editor.Distance(19, rail));
  // Elsewhere colour 19 is the ink of dark digits on light paper.
  EXPECT_EQ(Picture("DEBUG").palette, Picture("EDITOR").palette);
}

// The grid's panel marks the edge between every two cells, on all four sides,
// and numbers the columns above and the rows left of the grid.
TEST(GeneratedPictures, TheGridEditorShowsWhereEveryCellIs) {
  const Picture editor("CLPBOARD");
  const int panel = editor.At(95, 20), mark = editor.At(107, 25);
  ASSERT_NE(panel, mark);
  for (int k = 0; k <= 10; ++k) {
    SCOPED_TRACE(k);
    const int edge = 107 + 10 * k - (k == 10), across = 27 + 10 * k - (k == 10);
    EXPECT_EQ(editor.At(edge, 25), mark);      // above
    EXPECT_EQ(editor.At(edge, 128), mark);     // below
    EXPECT_EQ(editor.At(105, across), mark);   // left
    EXPECT_EQ(editor.At(208, across), mark);   // right
    if (k == 10) continue;
    EXPECT_EQ(editor.At(edge + 5, 25), panel);  // none inside a cell's width
    EXPECT_EQ(editor.At(105, across + 5), panel);
    int columnNumber = 0, rowNumber = 0;
    for (int y = 15; y <= 23; ++y)
      for (int x = edge; x < edge + 10; ++x) columnNumber += editor.At(x, y) != panel;
    for (int y = across; y < across + 10; ++y)
      for (int x = 94; x <= 103; ++x) rowNumber += editor.At(x, y) != panel;
    EXPECT_GE(columnNumber, 4);
    EXPECT_GE(rowNumber, 4);
  }
}

TEST(GeneratedPictures, NeverUseTheColourTheFadesLeaveAlone) {
  for (const char* screen : Screens) {
    const Picture picture(screen);
    // Colour 255 keeps its DAC value through FadeOut and FadeIn, so a pixel of that colour could
    // stay visible on an otherwise black screen.
    EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 255), 0) << screen;
  }
}

// Gives the font a pixel routine that does nothing: the test loads glyphs and inspects them
// without drawing.
class LoadedFont : public BitmapFont {
 public:
  void PutPixel(std::int16_t, std::int16_t, std::int16_t) override {}
};

// The rows of a glyph merged into one mask, a bit being set where some row has ink. The result is
// 0 exactly when the glyph is blank.
int InkColumns(const BitmapFont& font, char c) {
  std::uint16_t all = 0;
  // Glyphs starts at character 1, hence the - 1. The cast keeps codes above 127 from becoming
  // negative indexes.
  for (std::uint16_t row : font.Glyphs[static_cast<unsigned char>(c) - 1]) all |= row;
  return all;
}

// Runs of ink in a row word.
int Strokes(std::uint16_t row) {
  int runs = 0;
  for (int bit = 15; bit >= 0; --bit)
    if ((row >> bit & 1) && (bit == 15 || !(row >> (bit + 1) & 1))) ++runs;
  return runs;
}

TEST(GeneratedFonts, FitTheirPlacesAndHoldReadableDigits) {
  struct Case {
    const char* file;
    int x, glyphs, lastX;  // the text place and the last column it may reach
  };
  // Seven digits and two blanks of the score from x 215 within the screen;
  // four digits and two blanks of the row count from x 190 before x 231.
  for (const Case c : {Case{"scores.bin", 215, 9, 319}, Case{"sample.bin", 190, 6, 230}}) {
    SCOPED_TRACE(c.file);
    const fs::path previous = fs::current_path();
    fs::current_path(GameDir);
    LoadedFont font;
    font.Init();
    font.LoadFont(c.file);
    fs::current_path(previous);

    EXPECT_EQ(font.Height, 16);
    EXPECT_GE(font.Width, 4);
    EXPECT_LE(c.x + (c.glyphs - 1) * (font.Width + 1) + font.Width - 1, c.lastX);
    for (std::int16_t entry : font.TallGlyph) EXPECT_EQ(entry, -1);
    EXPECT_EQ(InkColumns(font, ' '), 0);
    for (int ch = 33; ch <= 126; ++ch) EXPECT_NE(InkColumns(font, static_cast<char>(ch)), 0) << ch;
    for (char a = '0'; a <= '9'; ++a)
      for (char b = a + 1; b <= '9'; ++b)
        EXPECT_NE(font.Glyphs[a - 1], font.Glyphs[b - 1]) << a << " and " << b;
    // The zero is a plain ring: its middle rows are two straight strokes,
    // with nothing between them that would make it read as a B.
    const auto& zero = font.Glyphs['0' - 1];
    const auto top = std::find_if(zero.begin(), zero.end(), [](std::uint16_t r) { return r != 0; }) - zero.begin();
    const auto bottom = 15 - (std::find_if(zero.rbegin(), zero.rend(), [](std::uint16_t r) { return r != 0; }) -
                              zero.rbegin());
    for (auto r = top + 3; r <= bottom - 3; ++r) {
      EXPECT_EQ(Strokes(zero[r]), 2) << "row " << r;
      EXPECT_EQ(zero[r], zero[top + 3]) << "row " << r;
    }
    for (char code : ExtraGlyphCodes) EXPECT_NE(InkColumns(font, code), 0) << int(code);
    // Digits stand on the same rows, tall enough to read.
    for (char d = '0'; d <= '9'; ++d) {
      const auto& rows = font.Glyphs[d - 1];
      const auto first = std::find_if(rows.begin(), rows.end(), [](std::uint16_t r) { return r != 0; });
      const auto last = std::find_if(rows.rbegin(), rows.rend(), [](std::uint16_t r) { return r != 0; });
      EXPECT_GE(rows.rend() - last - (first - rows.begin()), 10) << d;
    }
  }
}

}  // namespace
}  // namespace briko
