#include "tests/modes/screen_reading.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace briko::test {

namespace {

char CellSymbol(std::uint8_t colour) {
  switch (colour) {
    case 24: return '.';
    case 251: return '#';
    case 249: return 'o';
    default: return '?';
  }
}

struct GlyphFile {
  int width = 0;
  int height = 0;
  std::string bytes;

  bool PixelSet(char character, int row, int column) const {
    const auto glyph = static_cast<unsigned char>(character);
    const std::size_t at = 84 + 32 * (glyph - 1) + 2 * row;
    const unsigned word = static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
    return (word & (0x8000u >> column)) != 0;
  }
};

GlyphFile ReadGlyphs(const std::filesystem::path& fontFile) {
  std::ifstream in(fontFile, std::ios::binary);
  GlyphFile font;
  font.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (font.bytes.size() != 8788) throw std::runtime_error("not a font file: " + fontFile.string());
  font.width = static_cast<unsigned char>(font.bytes[0]);
  font.height = static_cast<unsigned char>(font.bytes[1]);
  return font;
}

}  // namespace

std::vector<std::string> WellOnScreen(const std::uint8_t* screen, int offsetX, int firstRow, int lastRow) {
  std::vector<std::string> rows;
  for (int row = firstRow; row <= lastRow; ++row) {
    std::string line;
    for (int column = 1; column <= 10; ++column)
      line += CellSymbol(screen[(45 + 6 * row) * 320 + 36 + 6 * column + offsetX]);
    rows.push_back(line);
  }
  return rows;
}

std::string TextOnScreen(const std::uint8_t* screen, const std::filesystem::path& fontFile, int x, int y,
                         int length, std::uint8_t paper, std::uint8_t ink) {
  const GlyphFile font = ReadGlyphs(fontFile);
  std::string text;
  for (int i = 0; i < length; ++i) {
    const int left = x + i * (font.width + 1);
    char found = '?';
    for (char candidate : std::string("0123456789 ")) {
      bool matches = true;
      for (int r = 0; r < font.height && matches; ++r)
        for (int c = 0; c < font.width && matches; ++c)
          matches = screen[(y + r) * 320 + left + c] == (font.PixelSet(candidate, r, c) ? ink : paper);
      if (matches) {
        found = candidate;
        break;
      }
    }
    text += found;
  }
  return text;
}

std::string ScoreOnScreen(const std::uint8_t* screen, const std::filesystem::path& gameDir, int length) {
  return TextOnScreen(screen, gameDir / "scores.bin", 215, 60, length, 7, 24);
}

std::string RowCountOnScreen(const std::uint8_t* screen, const std::filesystem::path& gameDir, int length) {
  return TextOnScreen(screen, gameDir / "sample.bin", 190, 109, length, 7, 19);
}

}  // namespace briko::test
