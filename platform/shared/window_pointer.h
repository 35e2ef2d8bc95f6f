#pragma once
// The mouse pointer the window draws over the picture: a small arrow, white
// with a black outline, its tip on the pointer's pixel. It is drawn into the
// frame about to be shown, never into screen memory.
#include <cstdint>

namespace briko {

// Draws the arrow with its tip at screen pixel (x, y) into a 320 by 200 RGB
// frame; the parts past the right and bottom edges are left out.
void DrawPointer(std::uint8_t* rgb, int x, int y);

}  // namespace briko
