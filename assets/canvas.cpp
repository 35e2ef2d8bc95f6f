/*
 * Draws flat and bevelled rectangles into the pixel array. The shapes are built from Fill, which
 * goes through Set, so its bounds test clips whatever lies off the canvas.
 */
#include "assets/canvas.h"

namespace briko::assets {

void Canvas::Set(int x, int y, int colour) {
  if (x >= 0 && x < CanvasWidth && y >= 0 && y < CanvasHeight) At(x, y) = static_cast<std::uint8_t>(colour);
}

void Canvas::Fill(Rect r, int colour) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) Set(x, y, colour);
}

void Canvas::Outline(Rect r, int colour) {
  Fill({r.x1, r.y1, r.x2, r.y1}, colour);
  Fill({r.x1, r.y2, r.x2, r.y2}, colour);
  Fill({r.x1, r.y1, r.x1, r.y2}, colour);
  Fill({r.x2, r.y1, r.x2, r.y2}, colour);
}

void Canvas::Raised(Rect r, int face, int light, int shadow) {
  Fill(r, face);
  Fill({r.x1, r.y1, r.x2, r.y1}, light);
  Fill({r.x1, r.y1, r.x1, r.y2}, light);
  // Starting one pixel in keeps the bottom left corner light; the next line does the same for the
  // top right.
  Fill({r.x1 + 1, r.y2, r.x2, r.y2}, shadow);
  Fill({r.x2, r.y1 + 1, r.x2, r.y2}, shadow);
}

void Canvas::SunkenAround(Rect interior, int light, int shadow) {
  // The ring lies just outside: an interior from 10 to 19 gets edges at 9 and 20.
  const Rect r = interior.Grown(1);
  Fill({r.x1, r.y1, r.x2, r.y1}, shadow);
  Fill({r.x1, r.y1, r.x1, r.y2}, shadow);
  Fill({r.x1 + 1, r.y2, r.x2, r.y2}, light);
  Fill({r.x2, r.y1 + 1, r.x2, r.y2}, light);
}

}  // namespace briko::assets
