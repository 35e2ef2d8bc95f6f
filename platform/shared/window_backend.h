#pragma once
// The real window (SDL2). SDL types stay inside its source files.
#include <memory>

#include "platform/pc/backend.h"

namespace briko {

// Opens the window; on failure writes one line to standard error and gives null.
std::unique_ptr<Backend> MakeWindowBackend();

}  // namespace briko
