#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/pc/pc.h"
#include "platform/pc/stop.h"
#include "screen/screen.h"
#include "tests/support/stops.h"
#include "tests/support/test_backend.h"

namespace briko {
namespace {

int CountColour(std::uint8_t colour) {
  int n = 0;
  for (int i = 0; i < pc::ScreenBytes; ++i) n += pc::ScreenMemory()[i] == colour;
  return n;
}

struct RectCase {
  std::int16_t x1, y1, x2, y2;
  int pixels;
};

TEST(FillRect, WritesOnlyThePixelsOnTheScreen) {
  const RectCase cases[] = {
      {0, 0, 0, 0, 1},            // one pixel
      {5, 5, 4, 9, 0},            // x1 > x2
      {5, 9, 9, 5, 0},            // y1 > y2
      {-5, -5, 3, 3, 16},         // clipped at the top left
      {316, 196, 400, 300, 16},   // clipped at the bottom right
      {-30, 10, -1, 20, 0},       // wholly off the screen
      {0, 0, 319, 199, 64000},
  };
  for (const RectCase& c : cases) {
    test::UseTestBackend();
    DrawColour = 9;
    FillRect(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(CountColour(9), c.pixels) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(FillRect, ClippedCornerIsTheVisiblePart) {
  test::UseTestBackend();
  DrawColour = 200;
  FillRect(-5, -5, 3, 3);
  EXPECT_EQ(pc::ScreenMemory()[3 * 320 + 3], 200);
  EXPECT_EQ(pc::ScreenMemory()[4 * 320 + 3], 0);
  EXPECT_EQ(pc::ScreenMemory()[3 * 320 + 4], 0);
}

TEST(FillRect, ColourOutOfRangeIsARangeErrorOnlyWhenAPixelIsWritten) {
  test::UseTestBackend();
  DrawColour = 256;
  FillRect(-10, -10, -1, -1);  // nothing on the screen: the colour is not looked at
  DrawColour = -1;
  test::Stopped stopped = test::RunUntilStop([] { FillRect(0, 0, 1, 1); });
  EXPECT_EQ(stopped.code, 201);
  EXPECT_THAT(stopped.out, testing::StartsWith("Runtime error 201 at "));
  DrawColour = 0;
}

}  // namespace
}  // namespace briko
