#include "assets/font_files.h"

#include "fonts/extra_glyphs.h"

namespace briko::assets {

namespace {
constexpr int FileBytes = 8788;
constexpr int GlyphsOffset = 84;
constexpr int TallGlyphOffset = 8276;
constexpr int Rows = 16;
constexpr int Baseline = 13;  // digits and capitals on rows 1 to 12, descenders below
constexpr int Spacing = 1;    // replaced by the game at start-up anyway

// A small triangle, pointing left or right, centred on the lower-case
// letters: the typeface's own is drawn too small for these widths to keep
// its shape.
GlyphBits Pointer(int width, bool right) {
  const int depth = (width + 1) / 2, height = 2 * depth - 1;
  const int left = (width - depth) / 2, top = Baseline - 4 - (depth - 1);
  GlyphBits rows{};
  for (int i = 0; i < height; ++i) {
    const int filled = depth - (i < depth ? depth - 1 - i : i - (depth - 1));
    for (int c = 0; c < filled; ++c) {
      const int column = right ? left + c : left + depth - 1 - c;
      rows[top + i] |= static_cast<std::uint16_t>(0x8000u >> column);
    }
  }
  return rows;
}

void PutWord(std::vector<std::uint8_t>& bytes, int offset, std::uint16_t word) {
  bytes[offset] = static_cast<std::uint8_t>(word & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(word >> 8);
}
}  // namespace

std::vector<std::uint8_t> MakeFontFile(Typeface& typeface, FontDesign design) {
  std::vector<std::uint8_t> bytes(FileBytes, 0);
  bytes[0] = static_cast<std::uint8_t>(design.width);
  bytes[1] = Rows;
  bytes[2] = Spacing;
  const auto putRows = [&](int code, const GlyphBits& rows) {
    for (int r = 0; r < Rows; ++r) PutWord(bytes, GlyphsOffset + 32 * (code - 1) + 2 * r, rows[r]);
  };
  const auto put = [&](int code, char32_t character) {
    putRows(code, typeface.MonoGlyph(character, design.width, design.emX, design.emY, Baseline));
  };
  // The blank stays empty; glyph g is character g. The typeface's zero
  // carries a dot that at these sizes reads as a B: the digit is drawn
  // from the letter O's outline instead.
  for (char32_t c = 33; c <= 126; ++c) put(static_cast<int>(c), c == U'0' ? U'O' : c);
  put(static_cast<unsigned char>(DashCode), U'\u2014');
  putRows(static_cast<unsigned char>(LeftPointerCode), Pointer(design.width, false));
  putRows(static_cast<unsigned char>(RightPointerCode), Pointer(design.width, true));
  // No glyph is drawn tall.
  for (int g = 0; g < 256; ++g) PutWord(bytes, TallGlyphOffset + 2 * g, 0xFFFF);
  return bytes;
}

}  // namespace briko::assets
