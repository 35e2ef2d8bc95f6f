#pragma once
// Where the pattern browser's screen elements lie on "EDITOR.PIC".
#include <array>
#include <cstdint>

#include "board/catalogue.h"
#include "editor/editor_area.h"

namespace briko {

constexpr int SlotsPerPage = 30;
constexpr int SlotsPerRow = 10;

// Slot 1 to 30, row by row: its thumbnail's top left corner. The third row
// lies one pixel further down than the even spacing would put it.
constexpr ScreenPoint ThumbnailCorner(int slot) {
  constexpr std::int16_t RowY[3] = {73, 101, 130};
  const int column = (slot - 1) % SlotsPerRow;
  const int row = (slot - 1) / SlotsPerRow;
  return {static_cast<std::int16_t>(13 + 30 * column), RowY[row]};
}

// The click box of a slot is not its thumbnail square: it starts one pixel
// right of it and reaches down to the next row.
constexpr ClickArea SlotClickBox(int slot) {
  constexpr std::int16_t RowTop[3] = {74, 102, 130};
  constexpr std::int16_t RowBottom[3] = {100, 128, 156};
  const int column = (slot - 1) % SlotsPerRow;
  const int row = (slot - 1) / SlotsPerRow;
  return {static_cast<std::int16_t>(14 + 30 * column), RowTop[row],
          static_cast<std::int16_t>(42 + 30 * column), RowBottom[row]};
}

constexpr ScreenPoint PreviewCorner = {284, 45};

// PageNumber is 8 bits wide: Forward stops at this page.
constexpr int LastPage = 255;

// Where the browser shows the pattern at list place n (from 1, the head):
// its page and its slot there. Places past LastPage's last slot are never shown.
struct BrowserPlace {
  long page;
  int slot;
};
constexpr BrowserPlace PlaceInBrowser(long place) {
  return {(place - 1) / SlotsPerPage + 1, static_cast<int>((place - 1) % SlotsPerPage) + 1};
}

// The pages Forward reaches in a list of n patterns: at least the first.
constexpr int PageCount(long patterns) {
  const long pages = patterns == 0 ? 1 : PlaceInBrowser(patterns).page;
  return pages < LastPage ? static_cast<int>(pages) : LastPage;
}

// [page-number] "page/count" in the 5-column font, centred in seven glyphs
// (one blank column after each) from this corner, on a box the picture leaves.
constexpr ScreenPoint PageTextCorner = {123, 4};
constexpr int PageTextGlyphs = 7;

// [browser-waiting] The note of the click the browser waits for, in the
// 5-column font from this corner, on the ground the picture leaves free.
constexpr ScreenPoint WaitingTextCorner = {170, 4};
constexpr int WaitingTextGlyphs = 23;

enum class BrowserButton { None, Back, Forward, Cut, New, Edit, InsertBefore, InsertAfter, Exit };

// The eight buttons side by side, 26 pixels wide and 30 apart.
constexpr std::array<BrowserButton, 8> ButtonsLeftToRight = {
    BrowserButton::Back, BrowserButton::Forward,      BrowserButton::Cut,         BrowserButton::New,
    BrowserButton::Edit, BrowserButton::InsertBefore, BrowserButton::InsertAfter, BrowserButton::Exit};

constexpr ClickArea ButtonArea(int index) {  // index 0 to 7, left to right
  return {static_cast<std::int16_t>(44 + 30 * index), 168, static_cast<std::int16_t>(69 + 30 * index), 186};
}

constexpr BrowserButton ButtonAt(int x, int y) {
  for (int i = 0; i < static_cast<int>(ButtonsLeftToRight.size()); ++i)
    if (ButtonArea(i).Holds(x, y)) return ButtonsLeftToRight[i];
  return BrowserButton::None;
}

// The orientation buttons shown for New: 1 to 10 in the upper row, 11 to 19
// in the lower one; 0 when the point is on none of them.
constexpr std::int16_t OrientationButtonAt(int x, int y) {
  constexpr ClickArea Rows[2] = {{0, 26, 319, 40}, {0, 47, 319, 61}};
  for (int row = 0; row < 2; ++row) {
    if (!Rows[row].Holds(x, y)) continue;
    for (int k = 1; k <= 10; ++k) {
      const std::int16_t orientation = static_cast<std::int16_t>(10 * row + k);
      if (orientation > OrientationCount) break;
      if (x >= 30 * k - 11 && x <= 30 * k + 2) return orientation;
    }
  }
  return 0;
}

}  // namespace briko
