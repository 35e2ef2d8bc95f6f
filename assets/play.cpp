#include "assets/screens.h"

namespace briko::assets {

namespace {
// The well drawn at WellOffsetX 64: 5-pixel cells 6 apart, walls and floor
// included; the gaps between cells show the picture.
constexpr Rect Well{100, 51, 170, 175};
// The score: seven digits and two blanks of the 10-column font, one blank
// column after each, drawn from (215, 60), 16 rows high.
constexpr Rect ScoreText{215, 60, 215 + 9 * 11 - 2, 75};
// Left free for the game's note of how the game is going: two lines of 18
// glyphs of the 5-column font, one blank column after each, from (208, 140).
constexpr Rect StatusText{208, 140, 208 + 18 * 6 - 2, 140 + 2 * 16 - 1};
constexpr int Column = StatusText.x1;
}  // namespace

Canvas PlayScreen(const Style& style) {
  Canvas canvas;
  style.Ground(canvas);
  style.Wordmark(canvas, 12, 32, 22);
  style.bold.Draw(canvas, "play mode", 10, 13, 46, art::TextOnBackground);
  BlockRows(canvas, 20, 120, {"P", "PP", ".P", "", "", "", "BB", ".BB"});

  style.Panel(canvas, Well.Grown(7));
  style.Frame(canvas, Well, art::WellGap);

  // On the ground: the score's place leaves no room for a panel's margin
  // on the right.
  style.bold.Draw(canvas, "Score", 11, 214, 52, art::AccentOnBackground);
  // Paper under the spacing columns too, which the text does not paint.
  style.Frame(canvas, ScoreText.Grown(1), game::CellAny);

  style.bold.Draw(canvas, "A key stops the", 9, Column, 102, art::TextOnBackground);
  style.bold.Draw(canvas, "game, then a click", 9, Column, 113, art::TextOnBackground);
  style.bold.Draw(canvas, "returns to the menu.", 9, Column, 124, art::TextOnBackground);
  canvas.Fill({Column, StatusText.y1 - 5, StatusText.x2, StatusText.y1 - 5}, art::PanelLight);
  return canvas;
}

}  // namespace briko::assets
