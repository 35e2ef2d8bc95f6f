#include "fonts/bitmap_font.h"
#include "platform/pc/pc.h"
#include "platform/pc/stop.h"
#include "screen/screen.h"

namespace briko {

ScreenFont SampleFont;
ScreenFont ScoresFont;

void ScreenFont::SetDrawTarget(std::int16_t mode) { DrawToScreen = mode == 1; }

// No clipping: a pixel off the screen or a colour outside the palette is a
// range error, so a misplaced text stops the program instead of spilling.
void ScreenFont::PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) {
  if (colour < 0 || colour > 255 || x < 0 || x >= pc::ScreenWidth || y < 0 || y >= pc::ScreenHeight)
    RunTimeError(RangeError);
  std::uint8_t* target = DrawToScreen ? pc::ScreenMemory() : BackBuffer->data();
  target[y * pc::ScreenWidth + x] = static_cast<std::uint8_t>(colour);
}

namespace {
void StartFont(ScreenFont& font, std::string_view fileName) {
  font.Init();
  font.LoadFont(fileName);
  font.SetSpacing(1);
  font.SetDrawTarget(1);
}
}  // namespace

void StartFonts() {
  StartFont(SampleFont, "sample.bin");
  StartFont(ScoresFont, "scores.bin");
}

}  // namespace briko
