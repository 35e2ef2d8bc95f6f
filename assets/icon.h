#pragma once
// The desktop icon: a well on a dark ground with a settled stack and one
// falling piece, on a grid of 16 by 16 units. The same squares give every
// PNG size and the SVG.
#include <cstdint>
#include <string>
#include <vector>

namespace briko::assets {

struct Rgb {
  std::uint8_t r, g, b;
};

// One unit square of the grid: the well's wall or a block.
struct IconSquare {
  int x, y;
  Rgb face;
};

constexpr int IconUnits = 16;
// A square's rim, darker than its face, as a share of a unit.
constexpr double IconRim = 0.125;

std::vector<IconSquare> IconSquares();

// RGB rows, top row first, of a picture `size` pixels wide and high.
std::vector<std::uint8_t> IconPixels(int size);

std::string IconSvg();

}  // namespace briko::assets
