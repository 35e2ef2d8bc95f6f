#pragma once
// The look shared by the six screens: a deep navy ground, raised slate
// panels, steel buttons with white DejaVu Sans Bold labels, sunken frames
// around every place the game draws into, amber for the name and headings.
#include "assets/canvas.h"
#include "assets/typeface.h"

namespace briko::assets {

struct Style {
  Typeface& bold;       // DejaVu Sans Bold: labels and headings
  Typeface& condensed;  // DejaVu Sans Condensed Bold: small labels in tight places

  void Ground(Canvas& canvas) const;
  void Panel(Canvas& canvas, Rect r) const;
  void Button(Canvas& canvas, Rect r, std::string_view label, int sizePx = 11) const;
  // A sunken frame on a panel around a place the game fills.
  void Frame(Canvas& canvas, Rect interior, int fill) const;
  // "briko" in amber with a drop shadow, on the ground.
  void Wordmark(Canvas& canvas, int x, int baseline, int sizePx) const;
  // An orientation's shape from the catalogue as bevelled cells.
  void Piece(Canvas& canvas, int orientation, int x, int y, int cell, int colour, int shade) const;
};

}  // namespace briko::assets
