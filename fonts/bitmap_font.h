#pragma once
// Bitmap fonts of up to 16 by 16 pixels a character, loaded from font files
// and drawn pixel by pixel in an ink and a paper colour.
#include <array>
#include <cstdint>
#include <string_view>

namespace briko {

constexpr int FontFileBytes = 8788;
constexpr int GlyphCount = 256;
constexpr int GlyphRows = 16;
constexpr int FontReservedBytes = 81;

class BitmapFont {
 public:
  virtual ~BitmapFont() = default;

  // Clears every glyph, sets every TallGlyph entry to -1, Width and Height
  // to 0 and Spacing to 1.
  void Init();
  // Reads a whole font file over the fields from Width to TallGlyph; a file
  // that cannot be opened stops the program with "File not open ".
  void LoadFont(std::string_view fileName);
  void SetColours(std::int16_t paper, std::int16_t ink);
  void SetSpacing(std::uint8_t n);
  // Each character advances x by Width + Spacing, tall glyphs included.
  void DrawText(std::int16_t x, std::int16_t y, std::string_view text, bool opaque);
  void DrawGlyph(std::int16_t x, std::int16_t y, std::uint8_t character, bool opaque);

  // Where a pixel lands is the descendant's choice.
  virtual void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) = 0;

  std::int16_t Paper = 0;
  std::int16_t Ink = 0;
  std::uint8_t Width = 0;
  std::uint8_t Height = 0;
  std::uint8_t Spacing = 0;
  std::array<std::uint8_t, FontReservedBytes> Reserved{};  // kept, never read
  // Glyphs[g - 1][r - 1]: glyph g, row r; bit 15 is the leftmost column.
  std::array<std::array<std::uint16_t, GlyphRows>, GlyphCount> Glyphs{};
  // TallGlyph[g - 1] > 0 names the glyph drawn at double height in place of g.
  std::array<std::int16_t, GlyphCount> TallGlyph{};

 private:
  void PutGlyphPixel(std::int16_t x, std::int16_t y, bool set, bool opaque);
};

// A font that draws on the screen or into the back buffer.
class ScreenFont : public BitmapFont {
 public:
  void SetDrawTarget(std::int16_t mode);  // 1: the screen; anything else: the back buffer
  void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) override;

  bool DrawToScreen = false;
};

extern ScreenFont SampleFont;  // the row count of debug mode
extern ScreenFont ScoresFont;  // the score of play mode

// The module's start-up step: both fonts loaded, spacing 1, drawing on the screen.
void StartFonts();

}  // namespace briko
