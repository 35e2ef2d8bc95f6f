#pragma once
// Input script pieces and pattern file records for the editor's end-to-end
// runs. Every place is written out as the screens lay it down.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/catalogue.h"
#include "tests/support/game_run.h"
#include "tools/screen_text.h"

namespace briko::test {

inline std::string Click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
inline std::string Repeated(int count, const std::string& text) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}
inline std::string DumpTo(const std::string& file) { return "dump " + file + "\n"; }

// From the title into the browser, and from the menu out of the program.
inline const std::string OpenBrowser = "key 13\n" + Click(145, 25);
inline const std::string ExitProgram = Click(138, 170);

// The browser's buttons, at their middles.
inline const std::string Back = Click(56, 177);
inline const std::string Forward = Click(86, 177);
inline const std::string Cut = Click(116, 177);
inline const std::string New = Click(146, 177);
inline const std::string Edit = Click(176, 177);
inline const std::string InsertBefore = Click(206, 177);
inline const std::string InsertAfter = Click(236, 177);
inline const std::string ExitBrowser = Click(266, 177);

// Orientation 1 to 10 in the upper row, 11 to 19 in the lower one.
inline std::string OrientationButton(int o) {
  const int column = o <= 10 ? o : o - 10;
  return Click(30 * column - 4, o <= 10 ? 33 : 54);
}

// The middle of slot 1 to 30's click box.
inline std::string Slot(int slot) {
  const int column = (slot - 1) % 10;
  const int row = (slot - 1) / 10;
  constexpr int Middle[3] = {87, 115, 143};
  return Click(28 + 30 * column, Middle[row]);
}

// The top left corner of slot 1 to 30's thumbnail.
struct Corner {
  int x, y;
};
inline Corner SlotCorner(int slot) {
  constexpr int Top[3] = {73, 101, 130};
  return {13 + 30 * ((slot - 1) % 10), Top[(slot - 1) / 10]};
}

// The grid editor: cell (c, r), swatch k, and its exit.
inline std::string GridCell(int c, int r) { return Click(107 + 10 * (c - 1) + 5, 27 + 10 * (r - 1) + 5); }
inline std::string Swatch(int k) {
  constexpr int Middle[5] = {46, 123, 182, 236, 289};
  return Click(Middle[k - 1], 173);
}
inline const std::string ExitGrid = Click(264, 70);

// The browser's "page/count" text, seven glyphs of sample.bin from
// (123, 4), ink 19 on paper 7; blanks around it trimmed.
inline std::string PageOnScreen(const ScreenDump& dump, const GameDir& game) {
  std::string error;
  const auto font = tools::ReadFontGlyphs(game.Path() / "sample.bin", error);
  if (!font || !dump.Valid()) return "no screen";
  std::string text = tools::ReadTextOnScreen(dump.bytes.data(), *font, 123, 4, 7, 7, 19);
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The browser's note of the click it waits for, 23 glyphs of sample.bin
// from (170, 4), amber (95) on the ground (1); blanks after it trimmed.
inline std::string WaitingOnScreen(const ScreenDump& dump, const GameDir& game) {
  std::string error;
  const auto font = tools::ReadFontGlyphs(game.Path() / "sample.bin", error);
  if (!font || !dump.Valid()) return "no screen";
  std::string text = tools::ReadTextOnScreen(dump.bytes.data(), *font, 170, 4, 23, 1, 95);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Screen colours of the cell codes in the editor, and of an empty slot.
constexpr std::uint8_t PieceColour = 249, AnyColour = 7, EmptyColour = 24, BlockColour = 251,
                       WallColour = 250, SolidColour = 248, EmptySlotColour = 7;

// Pattern file records: the orientation and every cell `cell`, links zero.
using Cells = std::array<std::uint8_t, 100>;
inline std::string FileRecord(std::uint8_t orientation, const Cells& cells) {
  std::string bytes(109, '\0');
  bytes[0] = static_cast<char>(orientation);
  for (std::size_t i = 0; i < cells.size(); ++i) bytes[1 + i] = static_cast<char>(cells[i]);
  return bytes;
}
inline std::string FileRecord(std::uint8_t orientation, std::uint8_t cell) {
  Cells cells;
  cells.fill(cell);
  return FileRecord(orientation, cells);
}

// Cell (c, r) of the column-major grid.
inline std::uint8_t& CellOf(Cells& cells, int c, int r) { return cells[10 * (c - 1) + (r - 1)]; }

// The grid editor's new pattern: CellAny but on the orientation's shape,
// whose 4 by 4 box covers columns and rows 4 to 7.
inline Cells PresetCells(int orientation) {
  Cells cells;
  cells.fill(1);
  for (int m = 1; m <= 4; ++m)
    for (int k = 1; k <= 4; ++k)
      if (PieceShape[orientation - 1][m - 1][k - 1]) CellOf(cells, k + 3, m + 3) = 0;
  return cells;
}

// A game directory without any pattern file, so the list starts empty.
class EditorGame : public GameDir {
 public:
  EditorGame() { Remove("PATTERNS.BRK"); }
};

}  // namespace briko::test
