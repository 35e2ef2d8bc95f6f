#pragma once
// The colours of every screen. The game draws with fixed colour indices (the
// cell colours, the swatch marks, the digits' ink and paper); the artwork's
// own colours and its text ramps use indices the game never draws with.
#include <array>
#include <cstdint>

namespace briko::assets {

using PaletteBytes = std::array<std::uint8_t, 768>;  // red, green, blue, 0 to 63

struct Rgb {
  int r, g, b;
};

// A run of indices blending from a flat colour (its first entry) to a text
// colour (its last), so that smooth text can be drawn on that flat colour.
struct Ramp {
  int first;
  int count;
  int At(int coverage) const { return first + (coverage * (count - 1) + 127) / 255; }
};

// Indices the game draws with.
namespace game {
constexpr int CellPiece = 249;
constexpr int CellAny = 7;  // also the paper of both digit texts and the empty thumbnail slot
constexpr int CellEmpty = 24;  // also the ink of the score
constexpr int CellBlock = 251;
constexpr int CellWall = 250;
constexpr int CellSolid = 248;
constexpr int CellSolidDebug = 55;
constexpr int MarkPlain = 16;
constexpr int MarkSelected = 19;  // also the ink of the row count and the page number
constexpr int StatusPaper = 1;   // play mode's note: the ground
constexpr int StatusNoteInk = 79;  // the last of TextOnBackground
constexpr int StatusEndInk = 95;   // the last of AccentOnBackground
constexpr int Untouched = 255;    // the fades leave it as the title set it: never drawn
}  // namespace game

// Indices of the artwork.
namespace art {
constexpr int Black = 0;
constexpr int Background = 1;
constexpr int Panel = 2;
constexpr int PanelLight = 3;
constexpr int PanelShadow = 4;
constexpr int ButtonFace = 5;
constexpr int ButtonLight = 6;
constexpr int ButtonShadow = 8;
constexpr int WellGap = 9;
constexpr int PieceShade = 10;

constexpr Ramp TextOnBackground{64, 16};
constexpr Ramp AccentOnBackground{80, 16};
constexpr Ramp ShadowOnBackground{96, 16};
constexpr Ramp TextOnPanel{112, 16};
constexpr Ramp AccentOnPanel{128, 16};
constexpr Ramp TextOnButton{144, 16};
}  // namespace art

// One palette serves all six screens, so they share one look.
PaletteBytes MakePalette();
// The grid editor's differs only in its swatch marks: the selected one
// bright, the plain ones receding into the rail.
PaletteBytes MakeGridEditorPalette();

}  // namespace briko::assets
