#include "assets/screens.h"

namespace briko::assets {

namespace {
// The four choices answer inside strict bounds (x 92 < x < 199 and so on);
// these are the pixels that answer, and each face lies one pixel inside.
constexpr Rect EditorChoice{93, 6, 198, 46};
constexpr Rect DebugChoice{75, 55, 225, 103};
constexpr Rect PlayChoice{101, 113, 183, 155};
constexpr Rect ExitChoice{99, 157, 177, 189};
constexpr int LabelSize = 12;
}  // namespace

Canvas MenuScreen(const Style& style) {
  Canvas canvas;
  style.Ground(canvas);
  style.Wordmark(canvas, 10, 30, 22);
  style.bold.Draw(canvas, "main menu", 10, 11, 44, art::TextOnBackground);

  BlockRows(canvas, 16, 120, {".S", "SS", ".S", "", "", "", "...B", "BBBB"});
  BlockRows(canvas, 248, 24, {"PP", "PP", "", "", "", ".WW", "WW", "", "", "", "", "B", "B", "B", "B"});
  BlockRows(canvas, 272, 168, {"..S", "S.SS", "SBBS"});

  style.Button(canvas, EditorChoice.Grown(-1), "Pattern editor", LabelSize);
  style.Button(canvas, DebugChoice.Grown(-1), "Debug mode", LabelSize);
  style.Button(canvas, PlayChoice.Grown(-1), "Play mode", LabelSize);
  style.Button(canvas, ExitChoice.Grown(-1), "Exit", LabelSize);
  return canvas;
}

}  // namespace briko::assets
