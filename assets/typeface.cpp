/*
 * Draws, measures and rasterises text with one FreeType face. Draw, TextWidth and CapHeight all go
 * through Walk, which decodes, kerns and renders character by character, so measured and drawn
 * positions agree; MonoGlyph loads its single glyph directly. The face's size and glyph slot are
 * shared state: these calls set the size first and use the slot before another load overwrites it.
 */
#include "assets/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace briko::assets {

namespace {

void Check(FT_Error error, const char* what) {
  if (error != 0) throw std::runtime_error(std::string("FreeType: ") + what);
}

// Enough UTF-8 for the labels: one to three bytes a character.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return text[i++];
  if ((lead & 0xE0) == 0xC0) {
    // For example, bytes C3 A9 give 3 << 6 | 29 hex, which is E9.
    const char32_t c = (lead & 0x1F) << 6 | (byte(i + 1) & 0x3F);
    i += 2;
    return c;
  }
  const char32_t c = (lead & 0x0F) << 12 | (byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F);
  i += 3;
  return c;
}

}  // namespace

Typeface::Typeface(const std::string& path) {
  Check(FT_Init_FreeType(&library_), "init");
  Check(FT_New_Face(library_, path.c_str(), 0, &face_), path.c_str());
}

Typeface::~Typeface() {
  // The face goes first, since closing the library also frees the faces still open in it.
  FT_Done_Face(face_);
  FT_Done_FreeType(library_);
}

void Typeface::SetSize(int sizePx) { Check(FT_Set_Pixel_Sizes(face_, 0, sizePx), "size"); }

// Calls visit(slot, penX) for each rendered character and gives the advance.
template <typename Visit>
int Typeface::Walk(std::string_view text, int sizePx, Visit visit) {
  SetSize(sizePx);
  int pen = 0;
  FT_UInt previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    const FT_UInt index = FT_Get_Char_Index(face_, NextCodePoint(text, i));
    // Index 0 means a missing glyph as well as the start of the text; neither is kerned against.
    if (previous != 0 && FT_HAS_KERNING(face_)) {
      FT_Vector kerning;
      FT_Get_Kerning(face_, previous, index, FT_KERNING_DEFAULT, &kerning);
      // FreeType counts in 64ths of a pixel here, so -64 moves the pen back by 1.
      pen += static_cast<int>(kerning.x >> 6);
    }
    Check(FT_Load_Glyph(face_, index, FT_LOAD_RENDER), "glyph");
    visit(face_->glyph, pen);
    pen += static_cast<int>(face_->glyph->advance.x >> 6);
    previous = index;
  }
  return pen;
}

void Typeface::Draw(Canvas& canvas, std::string_view text, int sizePx, int x, int baseline, Ramp ramp) {
  Walk(text, sizePx, [&](FT_GlyphSlot slot, int pen) {
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row)
      for (unsigned col = 0; col < bitmap.width; ++col) {
        const int coverage = bitmap.buffer[row * bitmap.pitch + col];
        if (coverage == 0) continue;
        // bitmap_top counts up from the baseline while rows count down: with baseline 98 and top
        // 9, row 0 lands on 89.
        canvas.Set(x + pen + slot->bitmap_left + static_cast<int>(col),
                   baseline - slot->bitmap_top + static_cast<int>(row), ramp.At(coverage));
      }
  });
}

int Typeface::TextWidth(std::string_view text, int sizePx) {
  return Walk(text, sizePx, [](FT_GlyphSlot, int) {});
}

int Typeface::CapHeight(int sizePx) {
  int top = 0;
  Walk("H", sizePx, [&](FT_GlyphSlot slot, int) { top = slot->bitmap_top; });
  return top;
}

void Typeface::DrawCentred(Canvas& canvas, std::string_view text, int sizePx, Rect box, Ramp ramp) {
  // The + 1 puts an odd spare pixel on the left: 320 less 101 leaves 219, split 110 and 109.
  const int x = box.x1 + (box.Width() - TextWidth(text, sizePx) + 1) / 2;
  const int baseline = box.y1 + (box.Height() + CapHeight(sizePx)) / 2 - 1;
  Draw(canvas, text, sizePx, x, baseline, ramp);
}

GlyphBits Typeface::MonoGlyph(char32_t code, int width, int emX, int emY, int baseline) {
  // The auto-hinter keeps strokes even when the size across and down differ.
  Check(FT_Set_Pixel_Sizes(face_, emX, emY), "size");
  Check(FT_Load_Char(face_, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT),
        "glyph");
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  GlyphBits rows{};
  // Negative when the ink is wider than the cell, hence the test of x below: 11 columns in 8 start
  // at -1.
  const int left = (width - static_cast<int>(bitmap.width)) / 2;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = baseline - slot->bitmap_top + static_cast<int>(row);
    if (y < 0 || y >= 16) continue;
    for (unsigned col = 0; col < bitmap.width; ++col) {
      const int x = left + static_cast<int>(col);
      // One-bit rows pack eight columns to a byte, the leftmost in the highest bit: column 10 is
      // mask 20 hex in byte 1.
      const bool set = bitmap.buffer[row * bitmap.pitch + col / 8] & (0x80 >> (col % 8));
      if (set && x >= 0 && x < width) rows[y] |= static_cast<std::uint16_t>(0x8000u >> x);
    }
  }
  return rows;
}

}  // namespace briko::assets
