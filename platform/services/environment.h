#pragma once
// The platform's settings, read once from the environment. The game's own
// command line stays as the game defines it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/pc/backend.h"

namespace briko {

struct PlatformSettings {
  bool headless = false;                       // BRIKO_VIDEO=headless
  std::optional<std::string> scriptPath;       // BRIKO_SCRIPT
  std::optional<std::uint32_t> seed;           // BRIKO_SEED
  MouseDriverKind mouse = MouseDriverKind::Normal;  // BRIKO_MOUSE
  std::size_t heapLimit = SIZE_MAX;            // BRIKO_HEAP
};

// Reads the variables; a malformed value gives a message naming it in `error`.
std::optional<PlatformSettings> ReadPlatformSettings(std::string& error);

// The settings in force (set once by the program entry).
PlatformSettings& Settings();

}  // namespace briko
