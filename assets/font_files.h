#pragma once
// The two font files: printable ASCII from DejaVu Sans Mono Bold as one-bit
// glyphs, 16 rows high.
#include <cstdint>
#include <vector>

#include "assets/typeface.h"

namespace briko::assets {

struct FontDesign {
  int width;     // columns drawn per glyph
  int emX, emY;  // the typeface's size across and down, in pixels
};

// The score is seven digits and two blanks from x 215 with one blank column
// after each glyph: 215 + 9 * width + 8 - 1 must stay on the 320-pixel
// screen, so width 10 is the widest.
constexpr FontDesign ScoresDesign{10, 16, 17};
// The row count is six glyphs from x 190; at width 5 it ends at x 224,
// leaving x 225 to 230 for the frames of the count and of the deciding
// pattern, which starts at x 231.
constexpr FontDesign SampleDesign{5, 9, 15};

std::vector<std::uint8_t> MakeFontFile(Typeface& typeface, FontDesign design);

}  // namespace briko::assets
