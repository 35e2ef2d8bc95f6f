#include "shell/key_code.h"

#include "platform/services/services.h"

namespace briko {

KeyCode CharacterKeyCode(std::uint8_t byte) {
  switch (byte) {
    case 9: return 2;    // Tab
    case 13: return 1;   // Enter
    case 27: return 10;  // Esc
    case 32: return 7;   // space
    default: break;
  }
  if (byte >= '0' && byte <= '9') return static_cast<KeyCode>(byte + 263);
  return byte;
}

KeyCode ScanKeyCode(std::uint8_t scanCode) {
  switch (scanCode) {
    case 53: return 15;
    case 71: return 9;   // Home
    case 72: return 6;   // cursor up
    case 73: return 12;  // Page Up
    case 75: return 3;   // cursor left
    case 77: return 4;   // cursor right
    case 79: return 14;  // End
    case 80: return 5;   // cursor down
    case 81: return 8;   // Page Down
    default: break;
  }
  // F1 to F10 (59 to 68) and 70 keep their scan code; so does any other key,
  // which no caller tells apart.
  return scanCode;
}

KeyCode ReadKeyCode() {
  std::uint8_t first = NextKeyByte();
  if (first != 0) return CharacterKeyCode(first);
  return ScanKeyCode(NextKeyByte());
}

}  // namespace briko
