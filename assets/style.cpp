/*
 * Gives the screens their common look by fixing which palette indices and text ramps each part
 * uses, on top of Canvas for shapes and Typeface for text. Ground covers the whole canvas, so it
 * has to come before everything else.
 */
#include "assets/style.h"

#include "board/catalogue.h"

namespace briko::assets {

void Style::Ground(Canvas& canvas) const { canvas.Fill({0, 0, CanvasWidth - 1, CanvasHeight - 1}, art::Background); }

void Style::Panel(Canvas& canvas, Rect r) const { canvas.Raised(r, art::Panel, art::PanelLight, art::PanelShadow); }

void Style::Button(Canvas& canvas, Rect r, std::string_view label, int sizePx) const {
  canvas.Raised(r, art::ButtonFace, art::ButtonLight, art::ButtonShadow);
  // Bold needs two pixels spare on each side, so a button 26 wide takes it up to 22. The condensed
  // fallback is not measured.
  Typeface& face = bold.TextWidth(label, sizePx) <= r.Width() - 4 ? bold : condensed;
  face.DrawCentred(canvas, label, sizePx, r, art::TextOnButton);
}

void Style::Frame(Canvas& canvas, Rect interior, int fill) const {
  canvas.Fill(interior, fill);
  canvas.SunkenAround(interior, art::PanelLight, art::PanelShadow);
}

void Style::Wordmark(Canvas& canvas, int x, int baseline, int sizePx) const {
  // At least one pixel; size 22 gives 2.
  const int drop = sizePx / 16 + 1;
  // The shadow goes first so that the letters cover it.
  bold.Draw(canvas, "briko", sizePx, x + drop, baseline + drop, art::ShadowOnBackground);
  bold.Draw(canvas, "briko", sizePx, x, baseline, art::AccentOnBackground);
}

void Style::Piece(Canvas& canvas, int orientation, int x, int y, int cell, int colour, int shade) const {
  for (int m = 1; m <= 4; ++m)
    for (int k = 1; k <= 4; ++k) {
      if (!ShapeCell(static_cast<Orientation>(orientation), m, k)) continue;
      // The shade fills the whole cell and the colour all but its last column and row: a 3-pixel
      // cell shows 2 by 2 of colour.
      const Rect r{x + (k - 1) * cell, y + (m - 1) * cell, x + k * cell - 1, y + m * cell - 1};
      canvas.Fill(r, shade);
      canvas.Fill({r.x1, r.y1, r.x2 - 1, r.y2 - 1}, colour);
    }
}

}  // namespace briko::assets
