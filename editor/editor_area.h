#pragma once
// Screen places of the pattern browser and the grid editor. Unlike the
// menu's areas, their click areas include both bounds.
#include <cstdint>

namespace briko {

struct InclusiveArea {
  std::int16_t left, top, right, bottom;

  constexpr bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct ScreenPoint {
  std::int16_t x, y;
};

}  // namespace briko
