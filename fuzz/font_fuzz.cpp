// A font file of any length and content, loaded at start-up and then used
// to draw every character, opaque and not, at double height where it says
// so, on the screen and into the back buffer, and the callers' texts.
#include "fonts/bitmap_font.h"
#include "fuzz/fuzz_machine.h"

// Most fonts stop every one of the 255 draws with a range error, and each
// such stop makes AddressSanitizer sweep its fake stack frames: a third of
// an execution. Returned locals are left to the other targets to catch.
extern "C" const char* __asan_default_options() { return "detect_stack_use_after_return=0"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  briko::fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace briko;
  fuzz::FreshMachine();
  fuzz::PutFile("scores.bin", data, size);
  static ScreenFont font;
  font.Init();
  if (!fuzz::RunUntilStop([] { font.LoadFont("scores.bin"); })) return 0;
  font.SetColours(7, 24);
  // Each character on its own: a range error in one glyph ends only its draw.
  // Near the right edge a font up to 20 columns wide, four past its sixteen
  // columns of bits, is drawn whole and a wider one stops there: a glyph 220
  // columns wide drawn in full, 255 times, reaches nothing more.
  for (int c = 1; c <= 255; ++c) {
    font.SetDrawTarget(c / 2 % 2);
    fuzz::RunUntilStop([c] { font.DrawGlyph(300, 80, static_cast<std::uint8_t>(c), c % 2 == 0); });
  }
  font.SetDrawTarget(1);
  // The callers' texts: digits and blanks at the score's and the row count's places.
  fuzz::RunUntilStop([] { font.DrawText(215, 60, "0123456  ", true); });
  fuzz::RunUntilStop([] { font.DrawText(190, 109, "0011  ", true); });
  return 0;
}
