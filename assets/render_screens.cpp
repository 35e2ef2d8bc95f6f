// Renders each of the six pictures through its palette into a PNG file,
// twice the size in both directions so that its pixels stay crisp.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/png.h"
#include "platform/files/whole_file.h"

namespace {

constexpr int Width = 320, Height = 200, Scale = 2;

// The file's bytes; nothing, said on standard error, when it cannot be read.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::string error;
  const auto bytes = briko::ReadWholeFile(path, error);
  if (!bytes) {
    std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), error.c_str());
    return {};
  }
  return {bytes->begin(), bytes->end()};
}

std::vector<std::uint8_t> Enlarged(const std::vector<std::uint8_t>& rgb) {
  std::vector<std::uint8_t> out;
  out.reserve(rgb.size() * Scale * Scale);
  for (int y = 0; y < Height * Scale; ++y)
    for (int x = 0; x < Width * Scale; ++x) {
      const std::uint8_t* pixel = &rgb[3 * ((y / Scale) * Width + x / Scale)];
      out.insert(out.end(), pixel, pixel + 3);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s GAME_DIR PNG_DIR\n", argv[0]);
    return 2;
  }
  const std::string game = std::string(argv[1]) + "/";
  const std::string out = std::string(argv[2]) + "/";
  const char* names[] = {"TITLE", "MENU", "PLAY", "DEBUG", "EDITOR", "CLPBOARD"};
  int failures = 0;
  for (const char* name : names) {
    const std::vector<std::uint8_t> picture = ReadAll(game + name + ".PIC");
    const std::vector<std::uint8_t> palette = ReadAll(game + name + ".PAL");
    const std::string png = out + name + ".png";
    if (picture.size() < Width * Height || palette.size() < 768 ||
        !briko::WritePng(png, Width * Scale, Height * Scale,
                         Enlarged(briko::IndexedToRgb(picture.data(), palette.data())).data())) {
      std::fprintf(stderr, "cannot render %s\n", png.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
