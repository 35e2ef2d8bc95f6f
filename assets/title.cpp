/*
 * Builds the title picture back to front: ground, heaps of blocks, then the name and two captions.
 * Text goes last because its ramps expect the background colour to be there already.
 */
#include "assets/screens.h"

namespace briko::assets {

Canvas TitleScreen(const Style& style) {
  Canvas canvas;
  style.Ground(canvas);

  BlockRows(canvas, 16, 14, {"..P", ".PP", "..P", "", "", "", "B", "BB", ".B"});
  BlockRows(canvas, 272, 22, {"SS", ".SS", "", "", "", "", ".W", ".W", "WW"});
  BlockRows(canvas, 0, 176, {"W.........B...........PP..........S....W",
                             "WB..BB..BBB.S...B.SS..BBB...SS.BBBB.BSSW",
                             "WBBSBBBBBBBSSSBBBBBSBBBBBBB.SSBBBBBBBBSW"});

  constexpr int NameSize = 72;
  // Wordmark takes a left edge, so the spare width is measured at the size it draws at, then
  // halved.
  style.Wordmark(canvas, (CanvasWidth - style.bold.TextWidth("briko", NameSize)) / 2, 98, NameSize);
  style.bold.DrawCentred(canvas, "the automatic block player", 11, {0, 112, CanvasWidth - 1, 124},
                         art::TextOnBackground);
  style.bold.DrawCentred(canvas, "press any key", 12, {0, 144, CanvasWidth - 1, 158}, art::AccentOnBackground);
  return canvas;
}

}  // namespace briko::assets
