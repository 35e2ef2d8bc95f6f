/*
 * Decodes a fixed-size font file into glyph bitmaps and paints text from them one pixel at a time.
 * LoadFont fills the metrics and tables that DrawGlyph later reads, while colours and spacing can
 * change between draws. Every pixel ends in the virtual PutPixel, so this code never knows the
 * target.
 */
#include "fonts/bitmap_font.h"

#include "platform/services/checked.h"
#include "platform/pc/console.h"
#include "platform/files/record_file.h"
#include "platform/pc/stop.h"

namespace briko {

namespace {

// Every glyph index and row index is range-checked, as the font's arrays are.
int GlyphIndex(int g) {
  // Character 0 has no glyph and stops here; glyph 256 can only be reached through a TallGlyph
  // entry.
  if (g < 1 || g > GlyphCount) RunTimeError(RangeError);
  return g - 1;
}

std::uint16_t Word(const std::uint8_t* bytes) {
  // Low byte first: 0x34, 0x12 gives 0x1234.
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::int16_t Offset(std::int16_t base, int delta) {
  return CheckedAdd<std::int16_t>(base, static_cast<std::int16_t>(delta));
}

}  // namespace

void BitmapFont::Init() {
  for (auto& glyph : Glyphs) glyph.fill(0);
  TallGlyph.fill(-1);
  Width = 0;
  Height = 0;
  Spacing = 1;
}

void BitmapFont::LoadFont(std::string_view fileName) {
  RecordFile file;
  if (OpenRecordFile(file, fileName, FontFileBytes) != 0) {
    ConsoleWrite(Bell);
    ConsoleWrite("File not open ");
    ConsoleWrite(fileName);
    ConsoleEndLine();
    StopProgram(FailureExitCode);
  }
  std::array<std::uint8_t, FontFileBytes> bytes;
  ReadRecord(file, bytes.data());
  CloseRecordFile(file);

  Width = bytes[0];
  Height = bytes[1];
  Spacing = bytes[2];
  for (int i = 0; i < FontReservedBytes; ++i) Reserved[i] = bytes[3 + i];
  // Glyph rows start at byte 84 and take 8192 bytes; the tall table fills the last 512, up to
  // 8788.
  const std::uint8_t* glyphBytes = bytes.data() + 3 + FontReservedBytes;
  for (int g = 0; g < GlyphCount; ++g)
    for (int r = 0; r < GlyphRows; ++r) Glyphs[g][r] = Word(glyphBytes + 2 * (GlyphRows * g + r));
  const std::uint8_t* tallBytes = glyphBytes + 2 * GlyphRows * GlyphCount;
  for (int g = 0; g < GlyphCount; ++g)
    TallGlyph[g] = static_cast<std::int16_t>(Word(tallBytes + 2 * g));
}

void BitmapFont::SetColours(std::int16_t paper, std::int16_t ink) {
  Paper = paper;
  Ink = ink;
}

void BitmapFont::SetSpacing(std::uint8_t n) { Spacing = n; }

void BitmapFont::DrawText(std::int16_t x, std::int16_t y, std::string_view text, bool opaque) {
  for (char c : text) {
    // The cast keeps codes above 127 positive: '\x97' is glyph 151.
    DrawGlyph(x, y, static_cast<std::uint8_t>(c), opaque);
    x = Offset(x, Width + Spacing);
  }
}

void BitmapFont::DrawGlyph(std::int16_t x, std::int16_t y, std::uint8_t character, bool opaque) {
  int g = character;
  const std::int16_t tall = TallGlyph[GlyphIndex(g)];
  const bool isTall = tall > 0;
  if (isTall) {
    g = tall;
    GlyphIndex(g);
    // Keeps the bottom row where a normal glyph has it: with Height 8 and y 100, rows run from 92
    // to 107 instead of 100 to 107.
    y = Offset(y, -(Height + 2));
  }
  if (Height > GlyphRows) RunTimeError(RangeError);
  const auto& rows = Glyphs[GlyphIndex(g)];
  for (int r = 1; r <= Height; ++r) {
    // Width comes from the file and may exceed 16; testing c first also keeps the shift within
    // range.
    for (int c = 1; c <= Width; ++c) {
      // Columns past the sixteenth have no bits.
      const bool set = c <= 16 && (rows[r - 1] & (0x8000u >> (c - 1))) != 0;
      const std::int16_t px = Offset(x, c - 1);
      if (isTall) {
        PutGlyphPixel(px, Offset(y, 2 * r), set, opaque);
        PutGlyphPixel(px, Offset(y, 2 * r + 1), set, opaque);
      } else {
        PutGlyphPixel(px, Offset(y, r - 1), set, opaque);
      }
    }
  }
}

void BitmapFont::PutGlyphPixel(std::int16_t x, std::int16_t y, bool set, bool opaque) {
  if (set)
    PutPixel(x, y, Ink);
  else if (opaque)
    PutPixel(x, y, Paper);
}

}  // namespace briko
