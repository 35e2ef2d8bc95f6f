// The icon's squares land whole on every pixel size, and the SVG draws the
// same squares in the same colours.
#include "assets/icon.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace briko::assets {
namespace {

// Pixels lie row by row, three bytes each. The index is not checked, so the caller must have
// verified the buffer's size.
Rgb PixelAt(const std::vector<std::uint8_t>& rgb, int size, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string Hex(Rgb c) {
  // Room for the #, six hex digits and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

TEST(Icon, EverySizeShowsEverySquareWithItsFaceAndRim) {
  const auto squares = IconSquares();
  for (int size : {16, 32, 48, 64, 100, 128, 256}) {
    SCOPED_TRACE(size);
    const auto rgb = IconPixels(size);
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(size) * size * 3);
    // Pixels per icon unit, which need not be a whole number.
    const double unit = static_cast<double>(size) / IconUnits;
    for (const IconSquare& square : squares) {
      // The half unit aims at the middle of the square, away from its rim.
      const int cx = static_cast<int>((square.x + 0.5) * unit), cy = static_cast<int>((square.y + 0.5) * unit);
      ASSERT_TRUE(Same(PixelAt(rgb, size, cx, cy), square.face)) << square.x << "," << square.y;
      // On smaller sizes the rim is not tested, only the face.
      if (unit >= 8) {  // a rim of at least one pixel
        const int rx = static_cast<int>(square.x * unit), ry = static_cast<int>(square.y * unit);
        EXPECT_FALSE(Same(PixelAt(rgb, size, rx, ry), square.face)) << square.x << "," << square.y;
      }
    }
  }
}

TEST(Icon, TheSvgDrawsEverySquareInItsColour) {
  const std::string svg = IconSvg();
  for (const IconSquare& square : IconSquares()) {
    // The closing quote after y keeps a y of 1 from matching 12.
    const std::string place = "<rect x=\"" + std::to_string(square.x) + "\" y=\"" + std::to_string(square.y) + "\"";
    const auto at = svg.find(place);
    ASSERT_NE(at, std::string::npos) << place;
    // Cut at the line's end, so the fill found belongs to this rectangle; this relies on the SVG
    // giving each its own line.
    const auto line = svg.substr(at, svg.find('\n', at) - at);
    EXPECT_NE(line.find("fill=\"" + Hex(square.face) + "\""), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace briko::assets
