#include "assets/screens.h"

namespace briko::assets {

namespace {
// The well drawn at WellOffsetX 64: 5-pixel cells 6 apart, walls and floor
// included; the gaps between cells show the picture.
constexpr Rect Well{100, 51, 170, 175};
// The score: seven digits and two blanks of the 10-column font, one blank
// column after each, drawn from (215, 60), 16 rows high.
constexpr Rect ScoreText{215, 60, 215 + 9 * 11 - 2, 75};
}  // namespace

Canvas PlayScreen(const Style& style) {
  Canvas canvas;
  style.Ground(canvas);
  style.Wordmark(canvas, 12, 32, 22);
  style.bold.Draw(canvas, "play mode", 10, 13, 46, art::TextOnBackground);
  BlockRows(canvas, 20, 120, {"P", "PP", ".P", "", "", "", "BB", ".BB"});

  style.Panel(canvas, Well.Grown(7));
  style.Frame(canvas, Well, art::WellGap);

  style.Panel(canvas, {208, 38, 318, 84});
  style.bold.Draw(canvas, "Score", 11, 214, 52, art::AccentOnPanel);
  // Paper under the spacing columns too, which the text does not paint.
  style.Frame(canvas, ScoreText.Grown(1), game::CellAny);

  style.bold.Draw(canvas, "A key stops the", 9, 212, 102, art::TextOnBackground);
  style.bold.Draw(canvas, "game, then a click", 9, 212, 113, art::TextOnBackground);
  style.bold.Draw(canvas, "returns to the menu.", 9, 212, 124, art::TextOnBackground);
  return canvas;
}

}  // namespace briko::assets
