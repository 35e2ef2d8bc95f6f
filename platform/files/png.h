#pragma once
// PNG files of the screen, for screenshots and renderings.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/screen_rgb.h"

namespace briko {

// Writes 8-bit RGB rows, top row first. Gives false on failure, with the
// reason in errno.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgb);

}  // namespace briko
