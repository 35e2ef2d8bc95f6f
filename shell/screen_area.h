#pragma once
// A click area tested strictly on all four sides: a click on a bound lies
// outside. Every screen that answers clicks uses these.
#include <cstdint>

namespace briko {

struct StrictArea {
  std::int16_t left, top, right, bottom;  // the bounds themselves lie outside

  constexpr bool Holds(int x, int y) const { return x > left && x < right && y > top && y < bottom; }
};

}  // namespace briko
