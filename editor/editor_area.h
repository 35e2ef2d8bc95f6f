#pragma once
// Screen places of the pattern browser and the grid editor, whose click
// areas are given by the pixels they hold.
#include <cstdint>

#include "screen/click_area.h"

namespace briko {

struct ScreenPoint {
  std::int16_t x, y;
};

}  // namespace briko
