#include "editor/pattern_browser.h"

#include <algorithm>
#include <string>

#include "board/well.h"
#include "editor/browser_places.h"
#include "editor/grid_editor.h"
#include "editor/pattern_list_edit.h"
#include "editor/save_patterns.h"
#include "fonts/bitmap_font.h"
#include "fonts/extra_glyphs.h"
#include "mouse/mouse.h"
#include "patterns/draw_pattern.h"
#include "patterns/pattern_list.h"
#include "platform/pc/stop.h"
#include "screen/screen.h"

namespace briko {

std::uint8_t PageNumber = 1;

namespace {

Palette ScreenPalette;  // of the picture on the screen

constexpr std::int16_t EmptySlotColour = 7;
constexpr std::int16_t ThumbnailCellSize = 2;
constexpr std::int16_t ThumbnailSize = 10 * ThumbnailCellSize;
// The page text's colours, as the row count of debug mode has them.
constexpr std::int16_t PageTextPaper = 7;
constexpr std::int16_t PageTextInk = 19;
// The waiting note: amber on the picture's ground, as its headings.
constexpr std::int16_t WaitingTextPaper = 1;
constexpr std::int16_t WaitingTextInk = 95;

// [save-on-quit] Quitting while the browser shows (window closed, Ctrl+C,
// SIGTERM, SIGHUP) would lose every change since it opened, so the list is
// saved as Exit saves it; the grid editor's unfinished work is not part of it.
// [rescue-file] A run-time error meanwhile (a failed save, no heap) writes it
// to a rescue file before the program stops.
struct SaveOnQuit {
  SaveOnQuit() {
    SetQuitHandler(SavePatterns);
    SetRescue(RescuePatterns);
  }
  ~SaveOnQuit() {
    SetQuitHandler(nullptr);
    SetRescue(nullptr);
  }
  SaveOnQuit(const SaveOnQuit&) = delete;
  SaveOnQuit& operator=(const SaveOnQuit&) = delete;
};

long ListLength() {
  long length = 0;
  for (const PatternRecord* p = PatternListHead; p != nullptr; p = p->next) ++length;
  return length;
}

// [page-number] With thousands of patterns the pages cannot be told apart
// without it. Drawn with the page, so every change of the list shows.
// A page left empty by Cut still counts while it is shown.
void DrawPageNumber(std::uint8_t page) {
  const int count = std::max<int>(page, PageCount(ListLength()));
  std::string text = std::to_string(page) + "/" + std::to_string(count);
  text.insert(0, (PageTextGlyphs - text.size()) / 2, ' ');
  text.resize(PageTextGlyphs, ' ');
  SampleFont.SetColours(PageTextPaper, PageTextInk);
  SampleFont.SetDrawTarget(1);
  SampleFont.DrawText(PageTextCorner.x, PageTextCorner.y, text, true);
}

// [browser-waiting] After Cut, an insert or New the screen would look as
// before, with nothing to say that the next click is taken. Blank text
// clears the note.
void ShowWaiting(std::string text) {
  text.resize(WaitingTextGlyphs, ' ');
  Mouse.HidePointer();
  SampleFont.SetColours(WaitingTextPaper, WaitingTextInk);
  SampleFont.SetDrawTarget(1);
  SampleFont.DrawText(WaitingTextCorner.x, WaitingTextCorner.y, text, true);
  Mouse.ShowPointer();
}

// The point of a second click, for Cut and the insert buttons.
PatternRecord* SecondClickPattern(const std::string& button) {
  ShowWaiting(button + ": click a pattern");
  std::int16_t x, y;
  Mouse.WaitForClick(x, y);
  ShowWaiting("");
  return PatternAt(x, y);
}

void Back() {
  if (PageNumber <= 1) return;
  --PageNumber;
  DrawPage(PageNumber);
}

void Forward() {
  if (PageNumber == LastPage) return;
  const std::uint8_t next = static_cast<std::uint8_t>(PageNumber + 1);
  if (PageStart(PatternListHead, next) == nullptr) return;
  PageNumber = next;
  DrawPage(PageNumber);
}

void Cut() {
  if (PatternListHead == nullptr) return;
  PatternRecord* p = SecondClickPattern("Cut");
  if (p == nullptr) return;
  CutPattern(p);
  DrawPage(PageNumber);
  DrawPreview();
}

void New() {
  ShowWaiting("New: click a shape");
  const Orientation orientation = ChooseOrientation();
  ShowWaiting("");
  if (orientation == 0) return;
  RunGridEditor(orientation);
  DrawBrowser();
}

void Edit() {
  if (CurrentPattern->Empty()) return;
  RunGridEditor(0);
  DrawBrowser();
}

// Insert before and Insert after; an empty list takes the copy at once.
void Insert(void (*insert)(PatternRecord*), const std::string& button) {
  if (CurrentPattern->Empty()) return;
  if (PatternListHead == nullptr) {
    StartList();
  } else if (PatternRecord* p = SecondClickPattern(button); p != nullptr) {
    insert(p);
  }
  DrawPage(PageNumber);
}

}  // namespace

PatternRecord* PatternAt(int x, int y) {
  PatternRecord* p = PageStart(PatternListHead, PageNumber);
  for (int slot = 1; slot <= SlotsPerPage && p != nullptr; ++slot, p = p->next)
    if (SlotClickBox(slot).Holds(x, y)) return p;
  return nullptr;
}

void DrawPage(std::uint8_t page) {
  const PatternRecord* p = PageStart(PatternListHead, page);
  Mouse.HidePointer();
  for (int slot = 1; slot <= SlotsPerPage; ++slot) {
    const ScreenPoint corner = ThumbnailCorner(slot);
    if (p != nullptr) {
      DrawPattern(p, corner.x, corner.y, false, ThumbnailCellSize, ThumbnailCellSize);
      p = p->next;
    } else {
      DrawColour = EmptySlotColour;
      FillRect(corner.x, corner.y, corner.x + ThumbnailSize - 1, corner.y + ThumbnailSize - 1);
    }
  }
  DrawPageNumber(page);
  Mouse.ShowPointer();
}

void DrawPreview() {
  if (CurrentPattern->Empty()) return;
  DrawPattern(CurrentPattern, PreviewCorner.x, PreviewCorner.y, true, ThumbnailCellSize, ThumbnailCellSize);
}

void DrawBrowser() {
  DrawPreview();
  DrawPage(PageNumber);
}

Orientation ChooseOrientation() {
  std::int16_t x = 0;
  std::int16_t y = 0;
  Mouse.WaitForClick(x, y);
  return OrientationButtonAt(x, y);
}

void RunPatternBrowser() {
  SaveOnQuit saveOnQuit;
  Mouse.HidePointer();
  ColourSet = 0;
  ShowPicture("EDITOR.PIC", "EDITOR.PAL", ScreenPalette);
  Mouse.ShowPointer();
  PageNumber = 1;
  DrawBrowser();
  for (;;) {
    std::int16_t x, y;
    Mouse.WaitForClick(x, y);
    switch (ButtonAt(x, y)) {
      case BrowserButton::Back: Back(); break;
      case BrowserButton::Forward: Forward(); break;
      case BrowserButton::Cut: Cut(); break;
      case BrowserButton::New: New(); break;
      case BrowserButton::Edit: Edit(); break;
      case BrowserButton::InsertBefore: Insert(InsertBefore, std::string(1, LeftPointerCode) + "Ins"); break;
      case BrowserButton::InsertAfter: Insert(InsertAfter, "Ins" + std::string(1, RightPointerCode)); break;
      case BrowserButton::Exit:
        SavePatterns();
        Mouse.HidePointer();
        return;
      case BrowserButton::None: break;
    }
  }
}

}  // namespace briko
