// briko-score DUMP FONT: prints the play-mode score shown in a screen dump
// (the headless script's `dump`), read with the score font's glyphs.
#include <cstdio>
#include <string>

#include "platform/files/whole_file.h"
#include "tools/screen_text.h"

// Standard output gets the digits alone, and only on success. Wrong usage exits with 2, every
// failure after that with 1, with the reason on standard error.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: briko-score DUMP FONT\n");
    return 2;
  }
  std::string error;
  const auto read = briko::ReadWholeFile(argv[1], error);
  if (!read) {
    std::fprintf(stderr, "briko-score: %s: cannot be read: %s\n", argv[1], error.c_str());
    return 1;
  }
  const std::string& dump = *read;
  if (dump.size() != 64000 + 768) {
    std::fprintf(stderr, "briko-score: %s is not a screen dump\n", argv[1]);
    return 1;
  }
  const auto font = briko::tools::ReadFontGlyphs(argv[2], error);
  if (!font) {
    // An empty error means the file was read but did not hold a font; otherwise it holds the
    // reason for the failed read.
    if (error.empty())
      std::fprintf(stderr, "briko-score: %s is not a font file\n", argv[2]);
    else
      std::fprintf(stderr, "briko-score: %s: cannot be read: %s\n", argv[2], error.c_str());
    return 1;
  }
  const auto* screen = reinterpret_cast<const std::uint8_t*>(dump.data());
  const std::string text = briko::tools::ReadTextOnScreen(screen, *font, 215, 60, 12, 7, 24);
  // Keeps the leading digits: "120 x" gives "120". With digits only, the search returns npos and
  // substr takes the whole text; text starting with anything else gives an empty string.
  const std::string digits = text.substr(0, text.find_first_not_of("0123456789"));
  if (digits.empty()) {
    std::fprintf(stderr, "briko-score: no score on the screen\n");
    return 1;
  }
  std::printf("%s\n", digits.c_str());
  return 0;
}
