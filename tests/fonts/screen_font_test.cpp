/*
 * Draws glyphs with a ScreenFont and loads font files, then checks pixels, fields or the stop that
 * ends a failing action. The fixture gives each test cleared screen memory, a cleared back buffer
 * and a hand-made 2 by 2 glyph for '1'; loading tests write font files to a scratch directory and
 * name them without a path. Failures end in a stop, so those actions run through StopCode, which
 * returns the code and hands back the console text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fonts/bitmap_font.h"
#include "platform/pc/pc.h"
#include "platform/pc/stop.h"
#include "screen/screen.h"
#include "tests/support/test_backend.h"
#include "tests/support/stops.h"

namespace briko {
namespace {


// The stop's code; the console output goes to *output.
int StopCode(const std::function<void()>& action, std::string* output) {
  test::Stopped stopped = test::RunUntilStop(action);
  *output = stopped.out;
  return stopped.code;
}

// A font file: Width, Height, Spacing, 81 bytes of anything, the glyph words
// and the TallGlyph entries, all little-endian.
std::string FontFile(int width, int height, int spacing) {
  std::string bytes(FontFileBytes, '\0');
  bytes[0] = static_cast<char>(width);
  bytes[1] = static_cast<char>(height);
  bytes[2] = static_cast<char>(spacing);
  // Each of these bytes holds its own offset, so a field read from the wrong place shows:
  // Reserved[0] must be 3 and Reserved[80] must be 83.
  for (int i = 3; i < 84; ++i) bytes[i] = static_cast<char>(i);
  // The entries begin at 8276 because 84 header bytes are followed by 256 glyphs of 16 two-byte
  // words: 84 + 256 * 32 = 8276. Two FF bytes make a signed -1.
  for (int g = 0; g < 256; ++g) bytes[8276 + 2 * g] = bytes[8277 + 2 * g] = '\xFF';
  return bytes;
}

class ScreenFonts : public testing::Test {
 protected:
  void SetUp() override {
    test::UseTestBackend();
    // The back buffer is a global that outlives a test, so it is allocated only once and cleared
    // for each test.
    if (!BackBuffer) BackBuffer = new Picture{};
    BackBuffer->fill(0);
    std::fill(pc::ScreenMemory(), pc::ScreenMemory() + pc::ScreenBytes, 0);
    font.Init();
    font.Width = 2;
    font.Height = 2;
    // A glyph is stored at its character code minus 1, and the top bit is the leftmost column.
    // These two words set the upper left and lower right pixels, leaving the other diagonal to the
    // paper.
    font.Glyphs['1' - 1] = {0x8000, 0x4000};
    font.SetColours(7, 19);
  }
  static void Write(const char* name, const std::string& bytes) { test::ScratchDirectory::Write(name, bytes); }
  static int Screen(int x, int y) { return pc::ScreenMemory()[y * 320 + x]; }
  static int Buffer(int x, int y) { return (*BackBuffer)[y * 320 + x]; }

  test::ScratchDirectory scratch_;
  ScreenFont font;
};

TEST_F(ScreenFonts, OnlyTargetOneDrawsOnTheScreen) {
  font.SetDrawTarget(1);
  // The last position where a 2 by 2 glyph fits: it covers columns 318 and 319 and rows 198 and
  // 199.
  font.DrawGlyph(318, 198, '1', true);
  EXPECT_EQ(Screen(318, 198), 19);
  EXPECT_EQ(Screen(319, 198), 7);
  EXPECT_EQ(Screen(319, 199), 19);
  EXPECT_EQ(Buffer(318, 198), 0);
  for (std::int16_t mode : {0, 2}) {
    // Cleared for each mode, so pixels drawn under mode 0 cannot satisfy the checks for mode 2.
    BackBuffer->fill(0);
    font.SetDrawTarget(mode);
    font.DrawGlyph(0, 0, '1', true);
    EXPECT_EQ(Buffer(0, 0), 19);
    EXPECT_EQ(Buffer(1, 0), 7);
  }
}

TEST_F(ScreenFonts, PixelsOffTheScreenOrOutsideThePaletteAreRangeErrors) {
  font.SetDrawTarget(1);
  struct Case {
    const char* what;
    std::function<void()> action;
  };
  const Case cases[] = {
      {"past the right edge", [&] { font.DrawGlyph(319, 0, '1', true); }},
      {"past the bottom", [&] { font.DrawGlyph(0, 199, '1', true); }},
      {"left of the screen", [&] { font.DrawGlyph(-1, 0, '1', true); }},
      {"above the screen", [&] { font.DrawGlyph(0, -1, '1', false); }},
      {"ink 256", [&] { font.SetColours(7, 256), font.DrawGlyph(0, 0, '1', false); }},
      {"paper -1 drawn opaque", [&] { font.SetColours(-1, 19), font.DrawGlyph(0, 0, '1', true); }},
      {"tall glyph above its height", [&] { font.TallGlyph['1' - 1] = '1', font.DrawGlyph(0, 1, '1', false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Some cases change the colours or TallGlyph themselves. Starting each from valid values
    // leaves the case's own change or position as the cause of its RangeError.
    font.SetColours(7, 19);
    font.TallGlyph.fill(-1);
    std::string output;
    EXPECT_EQ(StopCode(c.action, &output), RangeError);
    EXPECT_THAT(output, testing::MatchesRegex("Runtime error 201 at fonts/screen_font\\.cpp:[0-9]+\\.\n"));
  }
  // A paper outside the palette is never looked at when drawn transparent.
  font.TallGlyph.fill(-1);
  // SetColours takes 300 without a stop; a colour's range matters only when a pixel is drawn with
  // it.
  font.SetColours(300, 19);
  font.DrawGlyph(0, 0, '1', false);
  EXPECT_EQ(Screen(0, 0), 19);
}

TEST_F(ScreenFonts, LoadFontReadsTheFileFieldsLittleEndian) {
  std::string bytes = FontFile(7, 9, 3);
  // Glyph 48 starts at 84 + 47 * 32 = 1588. The low byte comes first, so 12 80 is read as 0x8012.
  bytes[1588] = '\x12';  // glyph 48, the digit 0, row 1: columns 9 to 16 first
  bytes[1589] = '\x80';  // then columns 1 to 8
  bytes[8276] = '\x05';  // TallGlyph of glyph 1: 261
  bytes[8277] = '\x01';
  // Only the low byte changes; the high byte is still FF from FontFile, which gives 0xFFFE, or -2.
  bytes[8276 + 2 * 64] = '\xFE';  // TallGlyph of glyph 65: -2
  Write("font.bin", bytes + "more bytes are ignored");
  font.LoadFont("font.bin");
  EXPECT_EQ(font.Width, 7);
  EXPECT_EQ(font.Height, 9);
  EXPECT_EQ(font.Spacing, 3);
  EXPECT_EQ(font.Reserved[0], 3);
  EXPECT_EQ(font.Reserved[80], 83);
  EXPECT_EQ(font.Glyphs['0' - 1][0], 0x8012);
  EXPECT_EQ(font.Glyphs['0' - 1][1], 0);
  EXPECT_EQ(font.TallGlyph[0], 261);
  EXPECT_EQ(font.TallGlyph[64], -2);
  EXPECT_EQ(font.TallGlyph[255], -1);
}

TEST_F(ScreenFonts, MissingFontFileIsReportedByName) {
  std::string output;
  EXPECT_EQ(StopCode([&] { font.LoadFont("sample.bin"); }, &output), FailureExitCode);
  EXPECT_EQ(output, "\aFile not open sample.bin\n");
}

TEST_F(ScreenFonts, ShortFontFileIsAReadError) {
  // One byte short is enough to fail, whereas bytes after the end of a full file are ignored.
  Write("short.bin", FontFile(8, 16, 1).substr(0, FontFileBytes - 1));
  std::string output;
  EXPECT_EQ(StopCode([&] { font.LoadFont("short.bin"); }, &output), ReadError);
  EXPECT_THAT(output, testing::StartsWith("Runtime error 100 at "));
}

TEST_F(ScreenFonts, StartUpLoadsBothFontsWithSpacingOneOnTheScreen) {
  // The files carry spacings 9 and 0, and the draw target is set to 0 beforehand, so the expected
  // spacing 1 and screen target can only come from StartFonts.
  Write("sample.bin", FontFile(5, 16, 9));
  Write("scores.bin", FontFile(10, 16, 0));
  SampleFont.SetDrawTarget(0);
  StartFonts();
  EXPECT_EQ(SampleFont.Width, 5);
  EXPECT_EQ(ScoresFont.Width, 10);
  for (const ScreenFont* f : {&SampleFont, &ScoresFont}) {
    EXPECT_EQ(f->Spacing, 1);
    EXPECT_TRUE(f->DrawToScreen);
  }
}

TEST_F(ScreenFonts, StartUpStopsAtTheFirstMissingFont) {
  Write("sample.bin", FontFile(5, 16, 1));
  std::string output;
  EXPECT_EQ(StopCode(StartFonts, &output), FailureExitCode);
  EXPECT_EQ(output, "\aFile not open scores.bin\n");
}

}  // namespace
}  // namespace briko
