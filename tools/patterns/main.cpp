// briko-patterns: the pattern workbench beside the game. Shows, converts
// and evaluates pattern files with the game's own board and matcher code.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/services/escaped_text.h"
#include "platform/pc/stop.h"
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
    "  compare A B        plays the same games with both and tells the difference\n"
    "  front A B OUT      the patterns of A ahead of those of B, into OUT\n"
    "  learn --out FILE   learns a pattern list from games\n"
    "  expand KEYS FILE   a pattern file from a learned list's compact form\n"
    "\n"
    "\"briko-patterns COMMAND --help\" tells more about each.\n"
    "\n"
    "An installed briko plays with the PATTERNS.BRK of its game directory,\n"
    "$XDG_DATA_HOME/briko (by default ~/.local/share/briko), filled from\n"
    "/usr/share/games/briko on its first start; remove that directory to start\n"
    "over with the shipped files. Run from a build tree, briko uses the current\n"
    "directory.\n";

using namespace briko::workbench;

int RunCommand(const std::string& command, const Arguments& arguments) {
  try {
    if (command == "--help" || command == "-h" || command == "help") {
      std::fputs(Help, stdout);
      return 0;
    }
    if (command == "show") return ShowCommand(arguments);
    if (command == "export") return ExportCommand(arguments);
    if (command == "import") return ImportCommand(arguments);
    if (command == "eval") return EvalCommand(arguments);
    if (command == "compare") return CompareCommand(arguments);
    if (command == "front") return FrontCommand(arguments);
    if (command == "learn") return LearnCommand(arguments);
    if (command == "expand") return ExpandCommand(arguments);
  } catch (const briko::ProgramStop& stop) {
    // The game's code stopped with a run-time error report, already written.
    return stop.code == 0 ? Failed : stop.code;
  } catch (const std::exception& error) {
    return Report(error.what());
  }
  return Report("unknown command \"" + briko::EscapedText(command) + "\"; see \"briko-patterns --help\"", Misused);
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments all(argv + 1, argv + argc);
  if (all.empty()) return Report("no command given; see \"briko-patterns --help\"", Misused);
  const int code = RunCommand(all.front(), Arguments(all.begin() + 1, all.end()));
  // The help texts too are out only once standard output takes them; the
  // close is checked as well, since a failed close can be the first word of
  // a failed write.
  const bool writeFailed = std::ferror(stdout) != 0;
  const bool closeFailed = std::fclose(stdout) != 0;
  if (code == 0 && (writeFailed || closeFailed)) {
    const std::string reason = closeFailed ? std::string(": ") + std::strerror(errno) : "";
    return Report("standard output: cannot be written" + reason);
  }
  return code;
}
