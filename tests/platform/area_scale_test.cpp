// Scaling by area, as the screenshot uses it: whole factors repeat pixels
// exactly, and at 320x200 to 960x720 every output pixel is its source pixel
// or a blend of the two source rows whose edge it straddles.
#include "platform/shared/area_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace briko {
namespace {

std::vector<std::uint8_t> RandomPicture(Size size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size.width) * size.height * 3);
  for (std::uint8_t& byte : rgb) byte = static_cast<std::uint8_t>(random());
  return rgb;
}

std::uint8_t At(const std::vector<std::uint8_t>& rgb, int width, int x, int y, int c) {
  return rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c];
}

TEST(ScaleByArea, WholeFactorsRepeatEverySourcePixel) {
  const Size from{320, 200};
  const std::vector<std::uint8_t> source = RandomPicture(from, 1);
  for (Size to : {Size{320, 200}, Size{960, 600}, Size{640, 800}}) {
    const std::vector<std::uint8_t> out = ScaleByArea(source.data(), from, to);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(to.width) * to.height * 3);
    const int fx = to.width / from.width, fy = to.height / from.height;
    for (int y = 0; y < to.height; ++y)
      for (int x = 0; x < to.width; ++x)
        for (int c = 0; c < 3; ++c)
          ASSERT_EQ(At(out, to.width, x, y, c), At(source, from.width, x / fx, y / fy, c))
              << to.width << "x" << to.height << " at " << x << "," << y;
  }
}

TEST(ScaleByArea, TheScreenshotKeepsPixelsCrispAndBlendsOnlyAtRowEdges) {
  const Size from{320, 200};
  const std::vector<std::uint8_t> source = RandomPicture(from, 2);
  const std::vector<std::uint8_t> out = ScaleByArea(source.data(), from, ScreenshotSize);
  ASSERT_EQ(out.size(), 960u * 720 * 3);
  int blendedRows = 0;
  for (int y = 0; y < 720; ++y) {
    // Output row y covers source rows from y * 200 / 720 to (y + 1) * 200 / 720.
    const int top = y * 200 / 720, bottom = ((y + 1) * 200 - 1) / 720;
    ASSERT_LE(bottom - top, 1) << "row " << y;
    if (bottom != top) ++blendedRows;
    for (int x = 0; x < 960; ++x)
      for (int c = 0; c < 3; ++c) {
        const std::uint8_t a = At(source, 320, x / 3, top, c), b = At(source, 320, x / 3, bottom, c);
        const std::uint8_t v = At(out, 960, x, y, c);
        ASSERT_GE(v, std::min(a, b)) << x << "," << y;
        ASSERT_LE(v, std::max(a, b)) << x << "," << y;
      }
  }
  // 199 edges between source rows, of which every fifth falls between two
  // output rows.
  EXPECT_EQ(blendedRows, 199 - 39);
}

TEST(ScaleByArea, AnEdgeRowIsWeighedByHowMuchOfEachSourceRowItCovers) {
  // Two source rows, black above white, into 9 rows: row 4 covers 1/2 of each.
  const std::vector<std::uint8_t> source = {0, 0, 0, 255, 255, 255};
  const std::vector<std::uint8_t> out = ScaleByArea(source.data(), {1, 2}, {1, 9});
  const std::vector<std::uint8_t> greys = {0, 0, 0, 0, 128, 255, 255, 255, 255};
  for (int y = 0; y < 9; ++y) EXPECT_EQ(out[3 * y], greys[y]) << "row " << y;
}

}  // namespace
}  // namespace briko
