/*
 * Translates key positions and typed text into the bytes a DOS program reads from the keyboard.
 * Keys that produce text are left to DosTextBytes, and DosKeyBytes answers for the rest, so one
 * key press must not yield bytes from both.
 */
#include "platform/shared/window_keys.h"

#include <SDL.h>

namespace briko {

namespace {

KeyBytes Character(std::uint8_t code) { return {1, {code, 0}}; }
// The zero goes first: it tells the reader that a scan code follows, so the two bytes must be
// pushed in this order.
KeyBytes Extended(std::uint8_t scan) { return {2, {0, scan}}; }

// The same scan codes as the separate cursor keys. Keypad 5 and the operator keys give a count of
// 0.
KeyBytes KeypadKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_7: return Extended(71);
    case SDL_SCANCODE_KP_8: return Extended(72);
    case SDL_SCANCODE_KP_9: return Extended(73);
    case SDL_SCANCODE_KP_4: return Extended(75);
    case SDL_SCANCODE_KP_6: return Extended(77);
    case SDL_SCANCODE_KP_1: return Extended(79);
    case SDL_SCANCODE_KP_2: return Extended(80);
    case SDL_SCANCODE_KP_3: return Extended(81);
    case SDL_SCANCODE_KP_0: return Extended(82);
    case SDL_SCANCODE_KP_PERIOD: return Extended(83);
    default: return {};
  }
}

}  // namespace

KeyBytes DosKeyBytes(int code, bool numLock) {
  auto scancode = static_cast<SDL_Scancode>(code);
  // Relies on SDL numbering F1 to F10 consecutively: F3 gives 59 + 2 = 61. F11 and F12 fall
  // through and give nothing.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
    return Extended(static_cast<std::uint8_t>(59 + (scancode - SDL_SCANCODE_F1)));
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Character(13);
    case SDL_SCANCODE_ESCAPE: return Character(27);
    case SDL_SCANCODE_TAB: return Character(9);
    case SDL_SCANCODE_BACKSPACE: return Character(8);
    case SDL_SCANCODE_HOME: return Extended(71);
    case SDL_SCANCODE_UP: return Extended(72);
    case SDL_SCANCODE_PAGEUP: return Extended(73);
    case SDL_SCANCODE_LEFT: return Extended(75);
    case SDL_SCANCODE_RIGHT: return Extended(77);
    case SDL_SCANCODE_END: return Extended(79);
    case SDL_SCANCODE_DOWN: return Extended(80);
    case SDL_SCANCODE_PAGEDOWN: return Extended(81);
    case SDL_SCANCODE_INSERT: return Extended(82);
    case SDL_SCANCODE_DELETE: return Extended(83);
    // With Num Lock on, the keypad's digits arrive as text input, and bytes from here would enter
    // them twice.
    default: return numLock ? KeyBytes{} : KeypadKey(scancode);
  }
}

std::string DosTextBytes(const char* utf8) {
  std::string bytes;
  for (const char* p = utf8; *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so such a character vanishes
    // whole. Control codes are dropped too.
    if (c >= 0x20 && c < 0x7F) bytes += static_cast<char>(c);
  }
  return bytes;
}

}  // namespace briko
