// Writes the desktop icon into one directory: briko-N.png for every size N
// given, and briko.svg.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "assets/icon.h"
#include "platform/files/png.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR [SIZE...]\n", argv[0]);
    return 2;
  }
  const std::string out = std::string(argv[1]) + "/";
  for (int i = 2; i < argc; ++i) {
    // Text that does not start with a number gives 0, which the range check turns down.
    const int size = std::atoi(argv[i]);
    // Sizes are checked one by one, so PNGs made for earlier arguments stay on disk when a later
    // one is refused.
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "size %s is not from 16 to 1024\n", argv[i]);
      return 2;
    }
    const std::string path = out + "briko-" + std::to_string(size) + ".png";
    // The temporary pixel vector lives until the whole condition is evaluated, so its data stays
    // valid during the call.
    if (!briko::WritePng(path, size, size, briko::assets::IconPixels(size).data())) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  // Reached with no sizes given too: then the SVG is the only output.
  std::ofstream svg(out + "briko.svg", std::ios::trunc);
  svg << briko::assets::IconSvg();
  svg.close();
  if (!svg) {
    std::fprintf(stderr, "cannot write %sbriko.svg\n", out.c_str());
    return 1;
  }
  return 0;
}
