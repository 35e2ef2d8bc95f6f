/*
 * Turns screen dumps back into text that tests can compare. The well is read by sampling one pixel
 * per cell, while score, row count and notes go through TextOnScreen, which loads the font file on
 * each call. Both paths take their pixels from Screen, which throws when the dump is not valid.
 */
#include "tests/modes/screen_reading.h"

#include <stdexcept>

#include "tools/screen_text.h"

namespace briko::test {

namespace {

// A colour outside these three gives '?', so an unexpected pixel cannot pass for an empty cell.
char CellSymbol(std::uint8_t colour) {
  switch (colour) {
    case 24: return '.';
    case 251: return '#';
    case 249: return 'o';
    default: return '?';
  }
}

const std::uint8_t* Screen(const ScreenDump& dump) {
  if (!dump.Valid()) throw std::runtime_error("no whole screen dump");
  return dump.bytes.data();
}

}  // namespace

std::vector<std::string> WellOnScreen(const ScreenDump& dump, int offsetX, int firstRow, int lastRow) {
  const std::uint8_t* screen = Screen(dump);
  std::vector<std::string> rows;
  for (int row = firstRow; row <= lastRow; ++row) {
    std::string line;
    // Cells lie six pixels apart on lines of 320 bytes: with offset 64, row 1 column 1 is read at
    // x 106, y 51.
    for (int column = 1; column <= 10; ++column)
      line += CellSymbol(screen[(45 + 6 * row) * 320 + 36 + 6 * column + offsetX]);
    rows.push_back(line);
  }
  return rows;
}

std::string TextOnScreen(const ScreenDump& dump, const std::filesystem::path& fontFile, int x, int y,
                         int length, std::uint8_t paper, std::uint8_t ink) {
  std::string error;
  const auto font = tools::ReadFontGlyphs(fontFile, error);
  if (!font) throw std::runtime_error("not a font file: " + fontFile.string() + " " + error);
  return tools::ReadTextOnScreen(Screen(dump), *font, x, y, length, paper, ink);
}

std::string ScoreOnScreen(const ScreenDump& dump, const std::filesystem::path& gameDir, int length) {
  return TextOnScreen(dump, gameDir / "scores.bin", 215, 60, length, 7, 24);
}

std::string RowCountOnScreen(const ScreenDump& dump, const std::filesystem::path& gameDir, int length) {
  return TextOnScreen(dump, gameDir / "sample.bin", 190, 109, length, 7, 19);
}

std::vector<std::string> PlayNoteOnScreen(const ScreenDump& dump, const std::filesystem::path& gameDir,
                                          std::uint8_t ink) {
  std::vector<std::string> lines;
  for (int line = 0; line < 2; ++line) {
    std::string text = TextOnScreen(dump, gameDir / "sample.bin", 208, 140 + 16 * line, 18, 1, ink);
    // On an all-blank line the search gives npos, and adding 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    lines.push_back(text);
  }
  return lines;
}

}  // namespace briko::test
