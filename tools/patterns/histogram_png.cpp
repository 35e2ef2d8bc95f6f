#include "tools/patterns/histogram_png.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/png.h"

namespace briko::workbench {

namespace {

constexpr int Width = 640;
constexpr int Height = 400;
constexpr int Left = 60, Right = 620, Top = 30, Bottom = 360;  // the plot area
constexpr int MaxBars = 56;
constexpr int Scale = 2;  // screen pixels per digit pixel

// Digits 0 to 9 in 3 by 5 pixels, one row of three bits a row.
constexpr std::array<std::array<std::uint8_t, 5>, 10> Digits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

struct Rgb {
  std::uint8_t r, g, b;
};

class Canvas {
 public:
  Canvas() : pixels_(static_cast<std::size_t>(Width) * Height * 3, 255) {}

  void Fill(int x1, int y1, int x2, int y2, Rgb colour) {
    for (int y = std::max(0, y1); y <= std::min(Height - 1, y2); ++y)
      for (int x = std::max(0, x1); x <= std::min(Width - 1, x2); ++x) {
        std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * Width + x) * 3];
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
      }
  }

  // The number with its top edge at y, centred on x (or ending at x).
  void Number(long value, int x, int y, bool centred) {
    const std::string text = std::to_string(value);
    const int advance = 4 * Scale;
    const int width = static_cast<int>(text.size()) * advance - Scale;
    int left = centred ? x - width / 2 : x - width;
    for (char digit : text) {
      const auto& glyph = Digits[static_cast<std::size_t>(digit - '0')];
      for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column)
          if (glyph[row] & (4 >> column))
            Fill(left + column * Scale, y + row * Scale, left + column * Scale + Scale - 1,
                 y + row * Scale + Scale - 1, {0, 0, 0});
      left += advance;
    }
  }

  bool Save(const std::string& path) const { return WritePng(path, Width, Height, pixels_.data()); }

 private:
  std::vector<std::uint8_t> pixels_;
};

}  // namespace

bool WriteRowsHistogram(const std::string& path, const std::vector<long>& rowsPerGame) {
  Canvas canvas;
  const long low = rowsPerGame.empty() ? 0 : *std::min_element(rowsPerGame.begin(), rowsPerGame.end());
  const long high = rowsPerGame.empty() ? 0 : *std::max_element(rowsPerGame.begin(), rowsPerGame.end());
  const long binWidth = (high - low) / MaxBars + 1;
  const long bins = (high - low) / binWidth + 1;
  std::vector<long> counts(static_cast<std::size_t>(bins), 0);
  for (long rows : rowsPerGame) ++counts[static_cast<std::size_t>((rows - low) / binWidth)];
  const long tallest = std::max(1L, *std::max_element(counts.begin(), counts.end()));

  const int slot = (Right - Left) / static_cast<int>(bins);
  for (long i = 0; i < bins; ++i) {
    const int x1 = Left + static_cast<int>(i) * slot + 1;
    const int height = static_cast<int>(counts[static_cast<std::size_t>(i)] * (Bottom - Top) / tallest);
    if (height > 0) canvas.Fill(x1, Bottom - height, x1 + std::max(1, slot - 3), Bottom - 1, {70, 110, 190});
  }
  // Axes, the tallest count at the top of the vertical one, and the row
  // counts of the first, middle and last bars under the horizontal one.
  canvas.Fill(Left - 2, Top, Left - 1, Bottom + 1, {0, 0, 0});
  canvas.Fill(Left - 2, Bottom, Right, Bottom + 1, {0, 0, 0});
  canvas.Fill(Left - 6, Top, Left - 3, Top, {0, 0, 0});
  canvas.Number(tallest, Left - 10, Top - 4, false);
  canvas.Number(0, Left - 10, Bottom - 5, false);
  for (long i : {0L, bins / 2, bins - 1}) {
    const int centre = Left + static_cast<int>(i) * slot + slot / 2;
    canvas.Fill(centre, Bottom + 2, centre, Bottom + 5, {0, 0, 0});
    canvas.Number(low + i * binWidth, centre, Bottom + 9, true);
  }
  return canvas.Save(path);
}

}  // namespace briko::workbench
