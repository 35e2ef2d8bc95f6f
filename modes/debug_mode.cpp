#include "modes/debug_mode.h"

#include "board/random_piece.h"
#include "fonts/bitmap_font.h"
#include "modes/game_step.h"
#include "modes/number_text.h"
#include "modes/piece_road.h"
#include "mouse/mouse.h"
#include "patterns/draw_pattern.h"
#include "patterns/fast_matcher.h"
#include "patterns/pattern_list.h"
#include "platform/services/services.h"
#include "screen/screen.h"

namespace briko {

std::int16_t RowsRemovedTotal = 0;

namespace {

Well DebugWell;
Palette DebugPalette;

constexpr std::int16_t RowCountX = 190;
constexpr std::int16_t RowCountY = 109;
constexpr int RowCountDigits = 4;
constexpr std::int16_t PatternX = 231;
constexpr std::int16_t PatternY = 72;
constexpr std::int16_t PatternCellWidth = 7;
constexpr std::int16_t PatternCellHeight = 5;

void EnterDebugScreen() {
  SeedRandomFromClock();
  WellOffsetX = 0;
  RowsRemovedTotal = 0;
  ColourSet = 2;
  Mouse.HidePointer();
  ShowPicture("DEBUG.PIC", "DEBUG.PAL", DebugPalette);
  // The well is first drawn with the first piece in it.
  ResetWell(DebugWell);
  ShowRowCount(0);
}

// One piece from its entry to its rows. False: the well is full.
// The road of play mode, with the deciding pattern shown beside the well
// before the fall; with none, the previous one is blanked.
struct DebugRoad : ShownRoad {
  void Chosen(const Placement& placement) {
    DrawPattern(placement.pattern, PatternX, PatternY, false, PatternCellWidth, PatternCellHeight);
  }
};

bool PlayPiece(const PatternSet& patterns) {
  const Orientation o = RandomOrientation(RandomPieceType());
  const auto choose = [&patterns](Orientation piece, Well& well) { return patterns.ChoosePlacement(piece, well); };
  const PieceOutcome outcome = PlayOnePiece(o, DebugWell, nullptr, choose, DebugRoad{});
  if (!outcome.entered) return false;
  RowsRemovedTotal = CheckedAdd<std::int16_t>(RowsRemovedTotal, outcome.rows);
  if (outcome.rows > 0) ShowRowCount(RowsRemovedTotal);
  return true;
}

// Waits for a click in one of the two areas; clicks elsewhere are dropped.
// True for the next piece, false for leaving.
bool NextPieceWanted() {
  for (;;) {
    Mouse.ShowPointer();
    std::int16_t x = 0;
    std::int16_t y = 0;
    Mouse.WaitForClick(x, y);
    Mouse.HidePointer();
    if (LeaveArea.Holds(x, y)) return false;
    if (NextPieceArea.Holds(x, y)) return true;
  }
}

}  // namespace

void ShowRowCount(std::int16_t count) {
  SampleFont.SetColours(7, 19);
  SampleFont.SetDrawTarget(1);
  SampleFont.DrawText(RowCountX, RowCountY, ZeroPaddedText(count, RowCountDigits), true);
}

void DebugMode() {
  EnterDebugScreen();
  // The list cannot change while debugging, so it is indexed once;
  // without surface tables, which would slow the start more than they
  // speed a game the pace of the screen sets.
  const PatternSet patterns(PatternListHead, IndexKind::BySize, SurfaceTables::None);
  // A full well returns at once, without waiting for a click.
  while (PlayPiece(patterns)) {
    if (!NextPieceWanted()) break;
  }
  Mouse.HidePointer();
}

}  // namespace briko
