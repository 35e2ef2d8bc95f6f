/*
 * Turns a screen of palette indices into 192000 bytes of 8-bit RGB, three to a pixel.
 */
#include "platform/pc/screen_rgb.h"

#include "platform/pc/pc.h"

namespace briko {

std::vector<std::uint8_t> IndexedToRgb(const std::uint8_t* pixels, const std::uint8_t* palette) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(pc::ScreenBytes) * 3);
  // The mask keeps the palette index's colour within 0 to 63, which scales to 0 to 255.
  for (int i = 0; i < pc::ScreenBytes; ++i)
    for (int c = 0; c < 3; ++c) rgb[3 * i + c] = Dac6To8(palette[3 * pixels[i] + c] & 0x3F);
  return rgb;
}

std::vector<std::uint8_t> ScreenRgb() { return IndexedToRgb(pc::ScreenMemory(), pc::DacTable()); }

}  // namespace briko
