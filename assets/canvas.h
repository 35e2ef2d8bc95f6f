#pragma once
// A 320 by 200 picture of colour indices and the shapes the screens are
// drawn with.
#include <array>
#include <cstdint>

namespace briko::assets {

constexpr int CanvasWidth = 320;
constexpr int CanvasHeight = 200;

// Both corners included, as the game's own rectangles.
struct Rect {
  int x1, y1, x2, y2;
  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
  Rect Grown(int n) const { return {x1 - n, y1 - n, x2 + n, y2 + n}; }
  int CentreX() const { return (x1 + x2) / 2; }
};

struct Canvas {
  std::array<std::uint8_t, CanvasWidth * CanvasHeight> pixels{};

  std::uint8_t& At(int x, int y) { return pixels[y * CanvasWidth + x]; }
  void Set(int x, int y, int colour);  // pixels off the canvas are skipped
  void Fill(Rect r, int colour);
  void Outline(Rect r, int colour);
  // A raised face: light top and left edges, shadowed bottom and right.
  void Raised(Rect r, int face, int light, int shadow);
  // A sunken frame one pixel around the interior, which keeps its colour.
  void SunkenAround(Rect interior, int light, int shadow);
};

}  // namespace briko::assets
