/*
 * Paints the pattern grid row by row, handing each cell's colour to the fill through the shared
 * DrawColour, so a colour the caller had set there is lost.
 */
#include "patterns/draw_pattern.h"

#include "board/well_drawing.h"
#include "mouse/mouse.h"
#include "platform/services/checked.h"
#include "screen/screen.h"

namespace briko {

namespace {
std::uint8_t CodeToDraw(const PatternRecord* pattern, int c, int r) {
  // The null test has to come first, because Empty() is called through the pointer.
  return pattern == nullptr || pattern->Empty() ? std::uint8_t{CellAny} : pattern->Cell(c, r);
}

// The screen coordinate where cell `index` (0-based) of a run of cells starts.
std::int16_t CellStart(std::int16_t origin, int index, std::int16_t cellSize) {
  return CheckedAdd<std::int16_t>(origin, CheckedMul<std::int16_t>(static_cast<std::int16_t>(index), cellSize));
}
}  // namespace

void DrawPattern(const PatternRecord* pattern, std::int16_t x, std::int16_t y, bool hidePointer,
                 std::int16_t cellWidth, std::int16_t cellHeight) {
  if (hidePointer) Mouse.HidePointer();
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      DrawColour = CellDrawColour(CodeToDraw(pattern, c, r));
      // Where the next cell starts; the fill ends one pixel before it. With x = 5, cellWidth = 8
      // and c = 3, x2 is 29 and the cell runs from 21 to 28.
      const std::int16_t x2 = CellStart(x, c, cellWidth);
      const std::int16_t y2 = CellStart(y, r, cellHeight);
      FillRect(CellStart(x, c - 1, cellWidth), CellStart(y, r - 1, cellHeight),
               CheckedAdd<std::int16_t>(x2, -1), CheckedAdd<std::int16_t>(y2, -1));
    }
  }
  if (hidePointer) Mouse.ShowPointer();
}

}  // namespace briko
