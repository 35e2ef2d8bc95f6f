/*
 * Stamps a small character-map arrow into an RGB frame, pixel by pixel, leaving blank marks
 * untouched so that the picture shows through.
 */
#include "platform/shared/window_pointer.h"

#include <string_view>

#include "platform/pc/pc.h"

namespace briko {

namespace {

// 'X' outline, 'o' fill, blank transparent.
constexpr std::string_view Arrow[] = {
    "X",
    "XX",
    "XoX",
    "XooX",
    "XoooX",
    "XooooX",
    "XoooooX",
    "XooooooX",
    "XoooooXXX",
    "XooXooX",
    "XoX XooX",
    "XX   XooX",
    "      XX",
};

}  // namespace

void DrawPointer(std::uint8_t* rgb, int x, int y) {
  // Rows differ in length, so the inner loop takes its limit from the row itself.
  for (int row = 0; row < static_cast<int>(std::size(Arrow)); ++row) {
    int py = y + row;
    if (py < 0 || py >= pc::ScreenHeight) continue;
    for (int column = 0; column < static_cast<int>(Arrow[row].size()); ++column) {
      int px = x + column;
      char mark = Arrow[row][column];
      // Without the column test, a mark past the right edge would land at the start of the next
      // row, and one on the last row beyond the buffer.
      if (px < 0 || px >= pc::ScreenWidth || mark == ' ') continue;
      std::uint8_t level = mark == 'o' ? 255 : 0;
      std::uint8_t* pixel = rgb + 3 * (py * pc::ScreenWidth + px);
      pixel[0] = pixel[1] = pixel[2] = level;
    }
  }
}

}  // namespace briko
