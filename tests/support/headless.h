#pragma once
// Unit tests that need the emulated PC run it on a fresh headless backend.
#include <string_view>

#include "platform/pc/backend.h"

namespace briko::test {

// Installs a new headless backend (virtual clock at 0, screen memory zero,
// text mode, empty keyboard) with the given script text, and makes sure the
// back buffer exists. A malformed script fails the calling test.
void UseHeadlessMachine(std::string_view script = {},
                        MouseDriverKind mouse = MouseDriverKind::Normal);

// The virtual clock in milliseconds.
double VirtualMs();

}  // namespace briko::test
