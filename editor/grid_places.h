#pragma once
// Where the grid editor's screen elements lie on "CLPBOARD.PIC".
#include <array>
#include <cstdint>

#include "editor/editor_area.h"

namespace briko {

// Cell (c, r) of the grid is the 10 by 10 square from this corner.
constexpr ScreenPoint GridCellCorner(int column, int row) {
  return {static_cast<std::int16_t>(107 + 10 * (column - 1)), static_cast<std::int16_t>(27 + 10 * (row - 1))};
}
constexpr std::int16_t GridCellSize = 10;

// The grid's drawn leftmost pixel column and top pixel row do not answer.
constexpr ClickArea GridClickArea = {108, 28, 206, 126};

constexpr int SwatchCount = 5;  // swatch k selects cell code k

constexpr std::array<ClickArea, SwatchCount> SwatchClickAreas = {{
    {28, 154, 64, 193},
    {105, 154, 141, 193},
    {164, 154, 200, 193},
    {218, 154, 254, 193},
    {271, 154, 307, 193},
}};

// The top left corners of the 7 by 7 marks above the swatches. The first
// lies right of its click area.
constexpr std::array<ScreenPoint, SwatchCount> SwatchMarkCorners = {{
    {76, 136},
    {135, 136},
    {194, 136},
    {243, 136},
    {302, 136},
}};
constexpr std::int16_t SwatchMarkSize = 7;

constexpr ClickArea GridExitArea = {223, 62, 306, 77};

// [editor-legend] The orientation being edited, beside the grid: its 4 by 4
// shape box in cells of this size from this corner, and its number in three
// glyphs of the 5-column font (one blank column after each).
constexpr ScreenPoint LegendShapeCorner = {14, 90};
constexpr std::int16_t LegendCellSize = 6;
constexpr ScreenPoint LegendNumberCorner = {45, 98};
constexpr int LegendNumberGlyphs = 3;

// Colours of a mark: plain, and selected.
constexpr std::int16_t PlainMarkColour = 16;
constexpr std::int16_t SelectedMarkColour = 19;

// The pixels of a selected mark drawn in the plain colour: four arrowheads
// pointing at the centre. Row dy, bit dx (from the mark's left edge).
constexpr std::array<std::uint8_t, SwatchMarkSize> SelectedMarkArrows = {
    0b0011100,  // dx 2, 3, 4
    0b0001000,  // dx 3
    0b1000001,  // dx 0, 6
    0b1100011,  // dx 0, 1, 5, 6
    0b1000001,
    0b0001000,
    0b0011100,
};
constexpr bool ArrowPixel(int dx, int dy) { return (SelectedMarkArrows[dy] >> (6 - dx)) & 1; }

}  // namespace briko
