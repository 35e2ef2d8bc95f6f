#pragma once
// Reading back a text that a bitmap font drew opaque in screen memory, by
// matching every glyph cell against the font file's glyphs. Used
// by the score reader beside the game and by the tests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fonts/extra_glyphs.h"
#include "platform/files/whole_file.h"

namespace briko::tools {

struct FontGlyphs {
  int width = 0;
  int height = 0;
  std::string bytes;  // the whole font file

  // Row and column from 0; column 0 is bit 15 of the row word.
  bool PixelSet(char character, int row, int column) const {
    const std::size_t at = 84 + 32 * (static_cast<unsigned char>(character) - 1) + 2 * static_cast<std::size_t>(row);
    const unsigned word =
        static_cast<unsigned char>(bytes[at]) | static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    return (word & (0x8000u >> column)) != 0;
  }
};

// The font file's glyphs; nothing when it is no font file, and then the
// reason in `error` when it could not even be read.
inline std::optional<FontGlyphs> ReadFontGlyphs(const std::filesystem::path& file, std::string& error) {
  error.clear();
  auto bytes = ReadWholeFile(file.string(), error);
  if (!bytes || bytes->size() != 8788) return std::nullopt;
  FontGlyphs font;
  font.bytes = std::move(*bytes);
  font.width = static_cast<unsigned char>(font.bytes[0]);
  font.height = static_cast<unsigned char>(font.bytes[1]);
  if (font.width > 16 || font.height > 16) return std::nullopt;
  return font;
}

// The characters a text is read as, the number texts' first: where two
// share a glyph (the zero and the capital O of the small font) the first wins.
inline std::string ReadableCharacters() {
  std::string characters = "0123456789 /";
  for (char c = 33; c <= 126; ++c)
    if (characters.find(c) == std::string::npos) characters += c;
  for (char code : ExtraGlyphCodes) characters += code;
  return characters;
}

// The text at (x, y), drawn with a spacing of 1: one character a glyph
// cell, the first readable character whose glyph matches every pixel in the
// ink and paper colours, else '?'. Cells past the right edge are not read.
inline std::string ReadTextOnScreen(const std::uint8_t* screen, const FontGlyphs& font, int x, int y, int length,
                                    std::uint8_t paper, std::uint8_t ink) {
  static const std::string characters = ReadableCharacters();
  std::string text;
  for (int i = 0; i < length; ++i) {
    const int left = x + i * (font.width + 1);
    if (left + font.width > 320 || y + font.height > 200) break;
    char found = '?';
    for (char candidate : characters) {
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

}  // namespace briko::tools
