// briko-patterns: the pattern workbench beside the game. Shows, converts
// and evaluates pattern files with the game's own board and matcher code.
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/stop.h"
#include "tools/patterns/commands.h"

namespace {

constexpr const char* Help =
    "usage: briko-patterns COMMAND [ARGUMENTS]\n"
    "\n"
    "Works on pattern files (PATTERNS.BRK) with the game's own matcher.\n"
    "\n"
    "commands:\n"
    "  show FILE          every pattern as a 10 by 10 picture\n"
    "  export FILE        the pattern list as plain text, on standard output\n"
    "  import TEXT FILE   a pattern file from such text\n"
    "  eval FILE          plays games as play mode does and sums them up\n"
    "  learn --out FILE   learns a pattern list from games\n"
    "  expand KEYS FILE   a pattern file from a learned list's compact form\n"
    "\n"
    "\"briko-patterns COMMAND --help\" tells more about each.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace briko::workbench;
  const Arguments all(argv + 1, argv + argc);
  if (all.empty()) return Report("no command given; see \"briko-patterns --help\"", Misused);
  const std::string& command = all.front();
  const Arguments arguments(all.begin() + 1, all.end());
  try {
    if (command == "--help" || command == "-h" || command == "help") {
      std::fputs(Help, stdout);
      return 0;
    }
    if (command == "show") return ShowCommand(arguments);
    if (command == "export") return ExportCommand(arguments);
    if (command == "import") return ImportCommand(arguments);
    if (command == "eval") return EvalCommand(arguments);
    if (command == "learn") return LearnCommand(arguments);
    if (command == "expand") return ExpandCommand(arguments);
  } catch (const briko::ProgramStop& stop) {
    // The game's code stopped with a run-time error report, already written.
    return stop.code == 0 ? Failed : stop.code;
  }
  return Report("unknown command \"" + command + "\"; see \"briko-patterns --help\"", Misused);
}
