// Writes every data file of the game into one directory: the six pictures,
// their palettes and the two fonts, all drawn here from DejaVu and code.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "assets/font_files.h"
#include "assets/palette.h"
#include "assets/screens.h"

namespace {

using namespace briko::assets;

// A stream keeps its failed state once an open, write or close goes wrong, so the single test at
// the end covers all three steps. The path is reported here, and callers only need to collect the
// result.
bool WriteFile(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  // Closing flushes what is still buffered, so a full disk may show only now; the test has to come
  // after it.
  out.close();
  if (!out) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s GAME_DIR DEJAVU_DIR\n", argv[0]);
    return 2;
  }
  const std::string out = std::string(argv[1]) + "/";
  const std::string fonts = std::string(argv[2]) + "/";
  try {
    Typeface bold(fonts + "DejaVuSans-Bold.ttf");
    Typeface condensed(fonts + "DejaVuSansCondensed-Bold.ttf");
    Typeface mono(fonts + "DejaVuSansMono-Bold.ttf");
    // Style holds references to these two typefaces, so they must outlive every draw call below.
    const Style style{bold, condensed};

    struct Screen {
      const char* name;
      Canvas (*draw)(const Style&);
      PaletteBytes (*palette)();
    };
    // Each name gives a .PIC and a .PAL file. Only CLPBOARD takes a palette of its own, because
    // its swatch marks have other colours.
    const Screen screens[] = {{"TITLE", TitleScreen, MakePalette},   {"MENU", MenuScreen, MakePalette},
                              {"PLAY", PlayScreen, MakePalette},     {"DEBUG", DebugScreen, MakePalette},
                              {"EDITOR", BrowserScreen, MakePalette}, {"CLPBOARD", GridEditorScreen, MakeGridEditorPalette}};
    bool ok = true;
    for (const Screen& screen : screens) {
      const Canvas canvas = screen.draw(style);
      const PaletteBytes palette = screen.palette();
      // The &= does not short-circuit: after a failed write the remaining files are still
      // attempted, and the exit code becomes 1. A picture is 320 * 200 = 64000 bytes of bare
      // indices, without a header.
      ok &= WriteFile(out + screen.name + ".PIC", canvas.pixels.data(), canvas.pixels.size());
      ok &= WriteFile(out + screen.name + ".PAL", palette.data(), palette.size());
    }
    const std::vector<std::uint8_t> sample = MakeFontFile(mono, SampleDesign);
    const std::vector<std::uint8_t> scores = MakeFontFile(mono, ScoresDesign);
    ok &= WriteFile(out + "sample.bin", sample.data(), sample.size());
    ok &= WriteFile(out + "scores.bin", scores.data(), scores.size());
    return ok ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
