#include "assets/screens.h"

namespace briko::assets {

namespace {
// The well drawn at WellOffsetX 0.
constexpr Rect Well{36, 51, 106, 175};
// The deciding pattern: 10 by 10 cells of 7 by 5 pixels from (231, 72).
constexpr Rect Pattern{231, 72, 300, 121};
// The row count: four digits and two blanks of the 5-column font, one blank
// column after each, from (190, 109), 16 rows high.
constexpr Rect CountText{190, 109, 190 + 6 * 6 - 2, 124};
// Its box reaches as far left of the four digits as the two blanks reach
// right of them, so that the digits stand in its middle.
constexpr Rect CountBox{CountText.x1 - 2 * 6, CountText.y1, CountText.x2, CountText.y2};
// Clicks answer strictly inside 178 < x < 263 with 145 < y < 162 (next
// piece) and 170 < y < 190 (leave): these are the pixels that answer.
constexpr Rect NextPiece{179, 146, 262, 161};
constexpr Rect Leave{179, 171, 262, 189};
}  // namespace

Canvas DebugScreen(const Style& style) {
  Canvas canvas;
  style.Ground(canvas);
  style.Wordmark(canvas, 30, 30, 22);
  style.bold.Draw(canvas, "debug mode", 10, 120, 30, art::TextOnBackground);

  style.Panel(canvas, Well.Grown(7));
  style.Frame(canvas, Well, art::WellGap);

  style.Panel(canvas, {172, 44, 312, 195});
  style.bold.Draw(canvas, "Pattern", 10, 231, 66, art::AccentOnPanel);
  style.Frame(canvas, Pattern, game::CellAny);  // as drawn when no pattern decides
  style.bold.Draw(canvas, "Rows", 10, CountBox.x1 - 1, 103, art::AccentOnPanel);
  style.Frame(canvas, CountBox.Grown(1), game::CellAny);

  style.Button(canvas, NextPiece, "Next piece");
  style.Button(canvas, Leave, "Back to menu");
  return canvas;
}

}  // namespace briko::assets
