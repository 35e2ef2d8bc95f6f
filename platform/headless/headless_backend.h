#pragma once
// No window: a virtual clock and an input script. Screen memory holds only
// what the program wrote; no pointer is drawn anywhere.
#include <memory>
#include <vector>

#include "platform/pc/backend.h"
#include "platform/headless/input_script.h"

namespace briko {

std::unique_ptr<Backend> MakeHeadlessBackend(std::vector<ScriptCommand> script,
                                             MouseDriverKind mouse = MouseDriverKind::Normal);

// Exit code when the script is used up or cannot go on.
constexpr int ScriptEndedExitCode = 250;

}  // namespace briko
