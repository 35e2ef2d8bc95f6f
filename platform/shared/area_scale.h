#pragma once
// Enlarging an RGB picture to another size by area: every output pixel is
// the mean of the source pixels it covers, weighed by how much of each. Whole
// source pixels stay crisp, and only the rows or columns where a source
// pixel's edge falls inside an output pixel are blends of two, as the
// window shows them.
#include <cstdint>
#include <vector>

#include "platform/shared/view_geometry.h"

namespace briko {

// `rgb` holds `from.width` by `from.height` pixels of 3 bytes, top row first.
std::vector<std::uint8_t> ScaleByArea(const std::uint8_t* rgb, Size from, Size to);

// The screenshot's size: the picture at 4:3, as the default window shows it.
inline constexpr Size ScreenshotSize{960, 720};

}  // namespace briko
