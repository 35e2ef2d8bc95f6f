#pragma once
// PNG files of the screen, for screenshots and renderings.
#include <cstdint>
#include <string>
#include <vector>

namespace briko {

// Writes 8-bit RGB rows, top row first. Gives false on failure, with the
// reason in errno.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgb);

// A 6-bit DAC component as 8 bits.
constexpr std::uint8_t Dac6To8(std::uint8_t c) { return static_cast<std::uint8_t>((c * 255 + 31) / 63); }

// 320 by 200 indexed pixels through a 768-byte palette of 6-bit components.
std::vector<std::uint8_t> IndexedToRgb(const std::uint8_t* pixels, const std::uint8_t* palette);

// The screen as it looks now: screen memory through the DAC.
std::vector<std::uint8_t> ScreenRgb();

}  // namespace briko
