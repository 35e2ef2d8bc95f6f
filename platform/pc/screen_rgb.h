#pragma once
// The screen as colours: indexed pixels through the DAC's palette.
#include <cstdint>
#include <vector>

namespace briko {

// A 6-bit DAC component as 8 bits.
constexpr std::uint8_t Dac6To8(std::uint8_t c) { return static_cast<std::uint8_t>((c * 255 + 31) / 63); }

// 320 by 200 indexed pixels through a 768-byte palette of 6-bit components.
std::vector<std::uint8_t> IndexedToRgb(const std::uint8_t* pixels, const std::uint8_t* palette);

// The screen as it looks now: screen memory through the DAC.
std::vector<std::uint8_t> ScreenRgb();

}  // namespace briko
