#pragma once
// A rectangle of the screen that answers clicks. Its bounds lie inside; the
// menu and debug mode give theirs as the first pixels outside (Between).
#include <cstdint>

namespace briko {

struct ClickArea {
  std::int16_t left, top, right, bottom;  // the bounds themselves lie inside

  // The area strictly between the bounds: a click on one lies outside.
  static constexpr ClickArea Between(int left, int top, int right, int bottom) {
    return {static_cast<std::int16_t>(left + 1), static_cast<std::int16_t>(top + 1),
            static_cast<std::int16_t>(right - 1), static_cast<std::int16_t>(bottom - 1)};
  }

  constexpr bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

}  // namespace briko
