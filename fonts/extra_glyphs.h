#pragma once
// Characters beyond printable ASCII that the game's own texts use, and the
// character codes under which the font files hold their glyphs.
#include <array>

namespace briko {

constexpr char DashCode = '\x97';          // an em dash
constexpr char LeftPointerCode = '\x11';   // a small triangle pointing left
constexpr char RightPointerCode = '\x10';  // a small triangle pointing right

constexpr std::array<char, 3> ExtraGlyphCodes = {DashCode, LeftPointerCode, RightPointerCode};

}  // namespace briko
