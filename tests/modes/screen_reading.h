#pragma once
// Reading back what a mode drew in screen memory: the well and the number
// texts, so that the tests compare what the user sees. A dump that is not
// whole throws.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace briko::test {

// The playfield as drawn with the given offset, rows first to last, one
// string of ten cells a row: '.' empty, '#' block, 'o' piece, '?' any
// other colour. Each cell is read at the top-left pixel of its square.
std::vector<std::string> WellOnScreen(const ScreenDump& dump, int offsetX, int firstRow = 1,
                                      int lastRow = 20);

// Text drawn opaque at (x, y) with the glyphs of the font file and a
// spacing of 1: one character a glyph cell, the digit or blank whose glyph
// matches every pixel, else '?'.
std::string TextOnScreen(const ScreenDump& dump, const std::filesystem::path& fontFile, int x, int y,
                         int length, std::uint8_t paper, std::uint8_t ink);

// Play mode's score and debug mode's row count, at their places.
std::string ScoreOnScreen(const ScreenDump& dump, const std::filesystem::path& gameDir, int length = 8);
std::string RowCountOnScreen(const ScreenDump& dump, const std::filesystem::path& gameDir, int length = 6);

// Play mode's note beside the well: its two lines in that ink, without the
// blanks that pad them.
std::vector<std::string> PlayNoteOnScreen(const ScreenDump& dump, const std::filesystem::path& gameDir,
                                          std::uint8_t ink);

}  // namespace briko::test
