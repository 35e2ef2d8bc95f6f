#include "screen/click_area.h"

#include <gtest/gtest.h>

namespace briko {
namespace {

// An area holds its own bounds; one made Between bounds holds only the
// pixels strictly inside them.
TEST(ClickArea, HoldsItsBoundsAndBetweenLeavesThemOutside) {
  constexpr ClickArea inclusive{10, 20, 30, 40};
  constexpr ClickArea between = ClickArea::Between(10, 20, 30, 40);
  struct Case {
    int x, y;
    bool inInclusive, inBetween;
  };
  const Case cases[] = {
      {10, 20, true, false}, {30, 40, true, false}, {11, 21, true, true}, {29, 39, true, true},
      {20, 30, true, true},  {9, 30, false, false}, {31, 30, false, false}, {20, 19, false, false},
      {20, 41, false, false}, {10, 30, true, false}, {20, 40, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(inclusive.Holds(c.x, c.y), c.inInclusive) << c.x << ", " << c.y;
    EXPECT_EQ(between.Holds(c.x, c.y), c.inBetween) << c.x << ", " << c.y;
  }
}

}  // namespace
}  // namespace briko
