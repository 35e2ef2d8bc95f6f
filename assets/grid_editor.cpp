#include "assets/screens.h"

#include <string>

namespace briko::assets {

namespace {
// The grid: cell (c, r) is the 10 by 10 square at x 107 + 10(c - 1),
// y 27 + 10(r - 1).
constexpr Rect Grid{107, 27, 206, 126};
// Swatch k selects code k: its click area and, above, its 7 by 7 mark.
struct Swatch {
  Rect area;
  int markX;
  int colour;
  const char* name;
};
constexpr int SwatchTop = 154, SwatchBottom = 193, MarkY = 136, MarkSize = 7;
constexpr Swatch Swatches[5] = {
    {{28, SwatchTop, 64, SwatchBottom}, 76, game::CellAny, "any"},
    {{105, SwatchTop, 141, SwatchBottom}, 135, game::CellEmpty, "empty"},
    {{164, SwatchTop, 200, SwatchBottom}, 194, game::CellBlock, "block"},
    {{218, SwatchTop, 254, SwatchBottom}, 243, game::CellWall, "wall"},
    {{271, SwatchTop, 307, SwatchBottom}, 302, game::CellSolid, "solid"},
};
constexpr Rect ExitButton{223, 62, 306, 77};
// The grid editor draws the orientation being edited here: its 4 by 4 box
// in cells of 6 pixels, and its number in three glyphs of the 5-column font.
constexpr Rect LegendShape{14, 90, 37, 113};
constexpr Rect LegendNumber{45, 98, 45 + 3 * 6 - 2, 113};
constexpr Rect MarkRail{22, 132, 314, 146};
constexpr int NameSize = 9;
constexpr int Cell = 10;
// The grid's panel leaves room for the column numbers above and the row
// numbers left of the grid, and its edges carry a mark between every two cells.
constexpr Rect GridPanel{Grid.x1 - 15, Grid.y1 - 13, Grid.x2 + 7, Grid.y2 + 5};
constexpr int RulerSize = 7;

void Ruler(const Style& style, Canvas& canvas) {
  for (int i = 1; i <= 10; ++i) {
    const std::string number = std::to_string(i);
    const int across = Grid.x1 + (i - 1) * Cell, down = Grid.y1 + (i - 1) * Cell;
    style.condensed.DrawCentred(canvas, number, RulerSize, {across, GridPanel.y1 + 2, across + Cell - 1, Grid.y1 - 4},
                                art::TextOnPanel);
    style.condensed.DrawCentred(canvas, number, RulerSize, {GridPanel.x1 + 2, down, Grid.x1 - 4, down + Cell - 1},
                                art::TextOnPanel);
  }
  // Marks between the cells, longer at the middle, on all four edges.
  for (int k = 0; k <= 10; ++k) {
    const int x = Grid.x1 + k * Cell - (k == 10), y = Grid.y1 + k * Cell - (k == 10);
    const int length = k == 5 ? 3 : 2;
    canvas.Fill({x, Grid.y1 - 1 - length, x, Grid.y1 - 2}, art::PanelLight);
    canvas.Fill({x, Grid.y2 + 2, x, Grid.y2 + 1 + length}, art::PanelLight);
    canvas.Fill({Grid.x1 - 1 - length, y, Grid.x1 - 2, y}, art::PanelLight);
    canvas.Fill({Grid.x2 + 2, y, Grid.x2 + 1 + length, y}, art::PanelLight);
  }
}

void SwatchTile(const Style& style, Canvas& canvas, const Swatch& swatch) {
  const Rect a = swatch.area;
  canvas.Raised(a, art::ButtonFace, art::ButtonLight, art::ButtonShadow);
  const Rect chip{a.x1 + 5, a.y1 + 5, a.x2 - 5, a.y1 + 17};
  canvas.Fill(chip, swatch.colour);
  canvas.SunkenAround(chip, art::ButtonLight, art::ButtonShadow);
  style.condensed.DrawCentred(canvas, swatch.name, NameSize, {a.x1, a.y1 + 22, a.x2, a.y1 + 33}, art::TextOnButton);
}

// The mark's socket on the rail, and a lead down to its swatch.
void MarkPlace(Canvas& canvas, const Swatch& swatch) {
  const Rect mark{swatch.markX, MarkY, swatch.markX + MarkSize - 1, MarkY + MarkSize - 1};
  canvas.Fill(mark, game::MarkPlain);
  canvas.SunkenAround(mark, art::PanelLight, art::PanelShadow);
  const int from = mark.CentreX();
  const int to = from <= swatch.area.x2 ? from : swatch.area.CentreX();
  const int bend = (MarkRail.y2 + SwatchTop) / 2;
  canvas.Fill({from, MarkRail.y2 + 1, from, bend}, art::PanelLight);
  canvas.Fill({std::min(from, to), bend, std::max(from, to), bend}, art::PanelLight);
  canvas.Fill({to, bend, to, SwatchTop - 1}, art::PanelLight);
}
}  // namespace

Canvas GridEditorScreen(const Style& style) {
  Canvas canvas;
  style.Ground(canvas);
  style.bold.Draw(canvas, "Pattern", 13, 10, 22, art::AccentOnBackground);
  style.condensed.Draw(canvas, "Pick a swatch,", 9, 10, 42, art::TextOnBackground);
  style.condensed.Draw(canvas, "then click cells.", 9, 10, 53, art::TextOnBackground);
  style.condensed.Draw(canvas, "The piece's cells", 9, 10, 70, art::TextOnBackground);
  style.condensed.Draw(canvas, "stay as they are:", 9, 10, 81, art::TextOnBackground);
  style.Frame(canvas, LegendShape, game::CellAny);
  style.condensed.Draw(canvas, "orientation", 8, 43, 95, art::TextOnBackground);
  style.Frame(canvas, LegendNumber.Grown(1), game::CellAny);
  style.condensed.Draw(canvas, "solid: block or wall", 8, 10, 125, art::TextOnBackground);

  style.Wordmark(canvas, 232, 44, 22);
  style.Button(canvas, ExitButton, "Exit");

  style.Panel(canvas, GridPanel);
  style.Frame(canvas, Grid, game::CellAny);
  Ruler(style, canvas);

  style.Panel(canvas, MarkRail);
  for (const Swatch& swatch : Swatches) {
    MarkPlace(canvas, swatch);
    SwatchTile(style, canvas, swatch);
  }
  return canvas;
}

}  // namespace briko::assets
