#pragma once
// Keys as the DOS keyboard BIOS gives them. Characters come from the
// window's text input (so they follow the user's layout); the keys below
// come from the key's position.
#include <cstdint>
#include <string>

namespace briko {

struct KeyBytes {
  int count = 0;
  std::uint8_t bytes[2] = {};
};

// The bytes of a pressed key that gives no text: Enter 13, Esc 27, Tab 9,
// Backspace 8, or 0 and the scan code of a cursor, page, Insert, Delete or
// function key. The keypad's cursor keys count only with Num Lock off.
// Other keys give nothing. `scancode` is the window library's key position.
KeyBytes DosKeyBytes(int scancode, bool numLock);

// The printable ASCII characters of a piece of UTF-8 text input, in order;
// every other character is dropped.
std::string DosTextBytes(const char* utf8);

}  // namespace briko
