// Picture and palette files of any length and content, loaded as a mode
// loads them and faded in and out.
#include <algorithm>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "screen/screen.h"

namespace {

// The input: two little-endian 16-bit file lengths (picture, palette), a
// byte whose bits 0 and 1 remove the picture or the palette, and bytes that
// are repeated to fill both files, palette first. Any content is a valid
// picture, so its length is what matters and the seeds stay small.
struct Files {
  std::vector<std::uint8_t> picture, palette;
  bool hasPicture = true, hasPalette = true;
};

Files Split(const std::uint8_t* data, std::size_t size) {
  Files files;
  if (size < 5) return files;
  const std::size_t pictureLength = data[0] | data[1] << 8;
  const std::size_t paletteLength = std::min<std::size_t>(data[2] | data[3] << 8, 4 * briko::PaletteBytes);
  files.hasPicture = (data[4] & 1) == 0;
  files.hasPalette = (data[4] & 2) == 0;
  const std::uint8_t* fill = data + 5;
  const std::size_t fillSize = size - 5;
  // Copied a run of the fill at a time: a byte at a time was most of an execution.
  auto take = [&](std::size_t length, std::size_t from) {
    std::vector<std::uint8_t> bytes(length, 0);
    if (fillSize == 0) return bytes;
    for (std::size_t i = 0; i < length;) {
      const std::size_t at = (from + i) % fillSize;
      const std::size_t run = std::min(length - i, fillSize - at);
      std::copy_n(fill + at, run, bytes.begin() + static_cast<std::ptrdiff_t>(i));
      i += run;
    }
    return bytes;
  };
  files.palette = take(paletteLength, 0);
  files.picture = take(pictureLength, paletteLength);
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  briko::fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace briko;
  const Files files = Split(data, size);
  fuzz::FreshMachine();
  fuzz::PutFile("PLAY.PIC", files.picture.data(), files.picture.size(), files.hasPicture);
  fuzz::PutFile("PLAY.PAL", files.palette.data(), files.palette.size(), files.hasPalette);
  fuzz::RunUntilStop([] {
    static Palette palette;
    SetGraphicsMode();
    LoadPicture("PLAY.PIC");
    LoadPalette(palette, "PLAY.PAL");
    ShowBackBuffer();
    FadeIn(palette);
    FadeOut();
    WritePalette(palette);
    FadeOut();
  });
  return 0;
}
