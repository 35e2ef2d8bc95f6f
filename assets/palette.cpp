#include "assets/palette.h"

namespace briko::assets {

namespace {

// The design's colours, on the 0 to 63 scale of the colour registers.
constexpr Rgb DeepNavy{5, 7, 16};
constexpr Rgb Slate{12, 16, 27};
constexpr Rgb SlateLight{24, 29, 42};
constexpr Rgb SlateShadow{2, 3, 8};
constexpr Rgb Steel{20, 27, 42};
constexpr Rgb SteelLight{36, 43, 57};
constexpr Rgb SteelShadow{6, 8, 15};
constexpr Rgb NearBlack{1, 2, 5};
constexpr Rgb Mist{46, 50, 58};
constexpr Rgb White{61, 62, 63};
constexpr Rgb Amber{63, 48, 10};
// Edges the right and bottom of each cell that Style::Piece draws.
constexpr Rgb AmberShade{44, 28, 4};
constexpr Rgb Shadow{0, 0, 2};

// The six cell codes: hues far apart, so a glance tells them apart.
constexpr Rgb PieceYellow = Amber;
constexpr Rgb AnyGrey{50, 52, 54};
constexpr Rgb EmptyNavy{7, 11, 26};
constexpr Rgb BlockTeal{8, 42, 46};
constexpr Rgb WallStone{40, 29, 17};
constexpr Rgb SolidViolet{44, 20, 58};
constexpr Rgb MarkSocket{26, 30, 38};
constexpr Rgb Crimson{46, 5, 10};
// The grid editor's swatch marks as lamps: a plain one unlit, the selected
// one lit. The selected mark's arrowheads take the unlit colour, so it must
// stay close enough to the lit one that the arrowheads read as the lamp's
// pattern and not as a cross.
constexpr Rgb MarkUnlit{13, 29, 15};
constexpr Rgb MarkLit{42, 63, 38};

// Three bytes an index: 249 fills bytes 747 to 749, and 255 would end at 767, the last byte.
void Set(PaletteBytes& palette, int index, Rgb colour) {
  palette[3 * index] = static_cast<std::uint8_t>(colour.r);
  palette[3 * index + 1] = static_cast<std::uint8_t>(colour.g);
  palette[3 * index + 2] = static_cast<std::uint8_t>(colour.b);
}

// The ramp needs at least two entries, because the blend divides by count - 1.
void SetRamp(PaletteBytes& palette, Ramp ramp, Rgb from, Rgb to) {
  const int steps = ramp.count - 1;
  for (int i = 0; i < ramp.count; ++i) {
    // The weights add up to steps, so the first entry is exactly from and the last exactly to;
    // adding steps / 2 rounds to nearest. From 5 to 46 over 15 steps, entry 1 is (70 + 46 + 7) /
    // 15 = 8.
    auto blend = [&](int a, int b) { return (a * (steps - i) + b * i + steps / 2) / steps; };
    Set(palette, ramp.first + i, {blend(from.r, to.r), blend(from.g, to.g), blend(from.b, to.b)});
  }
}

}  // namespace

static_assert(game::StatusPaper == art::Background);
static_assert(game::StatusNoteInk == art::TextOnBackground.first + art::TextOnBackground.count - 1);
static_assert(game::StatusEndInk == art::AccentOnBackground.first + art::AccentOnBackground.count - 1);

PaletteBytes MakePalette() {
  PaletteBytes palette{};  // every unused index black, 255 among them
  Set(palette, art::Background, DeepNavy);
  Set(palette, art::Panel, Slate);
  Set(palette, art::PanelLight, SlateLight);
  Set(palette, art::PanelShadow, SlateShadow);
  Set(palette, art::ButtonFace, Steel);
  Set(palette, art::ButtonLight, SteelLight);
  Set(palette, art::ButtonShadow, SteelShadow);
  Set(palette, art::WellGap, NearBlack);
  Set(palette, art::PieceShade, AmberShade);

  Set(palette, game::CellPiece, PieceYellow);
  Set(palette, game::CellAny, AnyGrey);
  Set(palette, game::CellEmpty, EmptyNavy);
  Set(palette, game::CellBlock, BlockTeal);
  Set(palette, game::CellWall, WallStone);
  Set(palette, game::CellSolid, SolidViolet);
  // A second index with the same colour, so both solid codes look alike on screen.
  Set(palette, game::CellSolidDebug, SolidViolet);
  Set(palette, game::MarkPlain, MarkSocket);
  Set(palette, game::MarkSelected, Crimson);

  SetRamp(palette, art::TextOnBackground, DeepNavy, Mist);
  SetRamp(palette, art::AccentOnBackground, DeepNavy, Amber);
  SetRamp(palette, art::ShadowOnBackground, DeepNavy, Shadow);
  SetRamp(palette, art::TextOnPanel, Slate, Mist);
  SetRamp(palette, art::AccentOnPanel, Slate, Amber);
  SetRamp(palette, art::TextOnButton, Steel, White);
  return palette;
}

PaletteBytes MakeGridEditorPalette() {
  PaletteBytes palette = MakePalette();
  Set(palette, game::MarkPlain, MarkUnlit);
  Set(palette, game::MarkSelected, MarkLit);
  return palette;
}

}  // namespace briko::assets
