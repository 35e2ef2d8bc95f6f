#pragma once
// Characters beyond printable ASCII that the game's own texts use, and the
// character codes under which the font files hold their glyphs.
#include <array>

namespace briko {

constexpr char DashCode = '\x97';          // an em dash
constexpr char LeftPointerCode = '\x11';   // a small triangle pointing left
constexpr char RightPointerCode = '\x10';  // a small triangle pointing right

struct ExtraGlyph {
  char code;
  char32_t character;  // the typeface's character drawn for it
};
constexpr std::array<ExtraGlyph, 3> ExtraGlyphs = {{
    {DashCode, U'\u2014'},
    {LeftPointerCode, U'\u25C2'},
    {RightPointerCode, U'\u25B8'},
}};

}  // namespace briko
