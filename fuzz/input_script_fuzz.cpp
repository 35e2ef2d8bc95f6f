// An input script of any text: parsed as the headless backend's start-up
// parses it and, when well formed, carried out by a program that polls the
// mouse, tests for keys, reads keys and lets time pass, until the script is
// used up.
#include <algorithm>
#include <string_view>

#include "fuzz/fuzz_machine.h"
#include "mouse/mouse.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/input_script.h"
#include "platform/services/services.h"
#include "screen/screen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  briko::fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace briko;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto commands = ParseScript(text, error);
  if (!commands) {
    if (error.rfind("line ", 0) != 0) std::abort();  // every complaint names its line
    return 0;
  }
  // Screen dumps stay inside the working directory, whatever name the script gives.
  for (ScriptCommand& c : *commands)
    if (c.kind == ScriptCommand::Kind::Dump || c.kind == ScriptCommand::Kind::Shot)
      c.file = c.kind == ScriptCommand::Kind::Dump ? "screen.dump" : "screen.png";
  InstallBackend(MakeHeadlessBackend(std::move(*commands)));
  Mouse.Init(10, 10);
  fuzz::RunUntilStop([] {
    // The script holds at most one command a byte, so it is used up long before this ends.
    for (int step = 0;; ++step) {
      Mouse.PollMouse();
      if (step % 3 == 0 || KeyWaiting()) NextKeyByte();
      DelayMs(step % 2 == 0 ? 10 : 100);
    }
  });
  return 0;
}
