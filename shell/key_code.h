#pragma once
#include <cstdint>

namespace briko {

using KeyCode = std::int16_t;

// The code of a key's first byte, and of the scan code that follows a 0.
KeyCode CharacterKeyCode(std::uint8_t byte);
KeyCode ScanKeyCode(std::uint8_t scanCode);

// Waits for one key and consumes all of its bytes.
KeyCode ReadKeyCode();

}  // namespace briko
