#include "assets/screens.h"

#include <algorithm>

#include "board/catalogue.h"

namespace briko::assets {

namespace {
// Orientation buttons: column k spans x 30k - 11 to 30k + 2; row 1 (y 26 to
// 40) holds orientations 1 to 10, row 2 (y 47 to 61) 11 to 19.
Rect OrientationButton(int orientation) {
  const int row = orientation <= 10 ? 0 : 1;
  const int k = orientation - 10 * row;
  return {30 * k - 11, row == 0 ? 26 : 47, 30 * k + 2, row == 0 ? 40 : 61};
}
constexpr int ImageCell = 3;  // pixels a cell of an orientation image

// Thumbnails: 20 by 20 pixels, slot column c at x 13 + 30(c - 1), rows at
// y 73, 101 and 130. Their click boxes (x 14 + 30(c - 1) to 42 + 30(c - 1),
// y 74 to 100, 102 to 128, 130 to 156) lie on the page panel.
constexpr int ThumbnailY[3] = {73, 101, 130};
constexpr Rect PagePanel{7, 67, 313, 160};
// The clipboard's preview, 20 by 20 pixels.
constexpr Rect Preview{284, 45, 303, 64};
// The browser writes "page/count" here: seven glyphs of the 5-column font,
// one blank column after each, 16 rows high, from (123, 4).
constexpr Rect PageText{123, 4, 123 + 7 * 6 - 2, 19};
// The eight buttons: y 168 to 186, button i (0 to 7) at x 44 + 30i to 69 + 30i.
constexpr const char* ButtonLabels[8] = {"Back", "Fwd", "Cut", "New", "Edit", "\u25C2Ins", "Ins\u25B8", "Exit"};

// The shape's cells centred on its button, whatever columns its box leaves empty.
void OrientationImage(const Style& style, Canvas& canvas, int orientation) {
  int left = 4, right = 1, top = 4, bottom = 1;
  for (int m = 1; m <= 4; ++m)
    for (int k = 1; k <= 4; ++k)
      if (ShapeCell(static_cast<Orientation>(orientation), m, k)) {
        left = std::min(left, k), right = std::max(right, k);
        top = std::min(top, m), bottom = std::max(bottom, m);
      }
  const Rect button = OrientationButton(orientation);
  const int x = button.x1 + (button.Width() - (right - left + 1) * ImageCell + 1) / 2 - (left - 1) * ImageCell;
  const int y = button.y1 + (button.Height() - (bottom - top + 1) * ImageCell + 1) / 2 - (top - 1) * ImageCell;
  style.Piece(canvas, orientation, x, y, ImageCell, game::CellPiece, art::PieceShade);
}
// Left free at the top right, x 170 to 307 and y 4 to 19, for the browser's
// note of the click it waits for: 23 glyphs of the 5-column font.
}  // namespace

Canvas BrowserScreen(const Style& style) {
  Canvas canvas;
  style.Ground(canvas);
  style.bold.Draw(canvas, "Patterns", 13, 13, 17, art::AccentOnBackground);
  style.bold.Draw(canvas, "page", 9, 94, 15, art::TextOnBackground);
  style.Frame(canvas, PageText.Grown(1), game::CellAny);
  // The preview is the pattern being worked on: what New and Edit leave
  // and Cut takes out of the list, and what the inserts copy into it.
  style.condensed.Draw(canvas, "Beside the shapes: the pattern worked on; \u25C2Ins, Ins\u25B8 copy it in.", 9,
                       12, 197, art::TextOnBackground);

  for (int o = 1; o <= OrientationCount; ++o) {
    canvas.Raised(OrientationButton(o), art::ButtonFace, art::ButtonLight, art::ButtonShadow);
    OrientationImage(style, canvas, o);
  }

  canvas.Fill(Preview.Grown(3), art::Panel);
  style.Frame(canvas, Preview, game::CellAny);

  style.Panel(canvas, PagePanel);
  for (int y : ThumbnailY)
    for (int c = 1; c <= 10; ++c) style.Frame(canvas, {13 + 30 * (c - 1), y, 32 + 30 * (c - 1), y + 19}, game::CellAny);

  for (int i = 0; i < 8; ++i) style.Button(canvas, {44 + 30 * i, 168, 69 + 30 * i, 186}, ButtonLabels[i], 9);
  return canvas;
}

}  // namespace briko::assets
