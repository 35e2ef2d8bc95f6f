#pragma once
// DejaVu through FreeType: smooth text for the pictures and one-bit glyphs
// for the font files.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "assets/canvas.h"
#include "assets/palette.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace briko::assets {

// Rows of a one-bit glyph, bit 15 the leftmost column.
using GlyphBits = std::array<std::uint16_t, 16>;

class Typeface {
 public:
  explicit Typeface(const std::string& path);
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  // Text in UTF-8, its pen starting at x on the baseline; coverage picks the
  // colour from the ramp, so the ramp's first colour must be what lies under.
  void Draw(Canvas& canvas, std::string_view text, int sizePx, int x, int baseline, Ramp ramp);
  int TextWidth(std::string_view text, int sizePx);
  int CapHeight(int sizePx);
  // Centred in the box, capitals and digits vertically centred.
  void DrawCentred(Canvas& canvas, std::string_view text, int sizePx, Rect box, Ramp ramp);

  // One glyph as a one-bit bitmap, ink centred in `width` columns and the
  // baseline under row `baseline` (0 is the top row).
  GlyphBits MonoGlyph(char32_t code, int width, int emX, int emY, int baseline);

 private:
  void SetSize(int sizePx);
  template <typename Visit>
  int Walk(std::string_view text, int sizePx, Visit visit);

  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
};

}  // namespace briko::assets
