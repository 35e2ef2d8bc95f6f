/*
 * Sorts the program's arguments into a request for help, for the version or for the game, and
 * holds the texts for the first two. ReadStartSwitches only decides and collects warnings; it
 * prints nothing and leaves acting on the result to its caller.
 */
#include "shell/command_line.h"

#include <algorithm>

namespace briko {

namespace {

constexpr std::string_view Usage =
    "Usage: briko [-s | -r]\n"
    "       briko --help | --version\n"
    "\n"
    "An automatic player of a falling-block game whose every placement comes\n"
    "from a list of patterns you draw. Press a key at the title; everything\n"
    "after it is done with the mouse.\n"
    "\n"
    "  -s         record the pieces of every play-mode game into BRIKO.LOG\n"
    "  -r         play the pieces recorded in BRIKO.LOG again\n"
    "             (-s and -r work only as the only argument)\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Keys in the window:\n"
    "  Alt+Enter  switch between the window and the full screen\n"
    "  F11        fast-forward: 1x, 2x, 4x, 8x, full speed, then 1x again\n"
    "  F12        save a screenshot (brikoNNN.png) into the game directory\n"
    "  Ctrl+C     in the terminal, or closing the window, ends the program\n"
    "\n"
    "Environment:\n"
    "  BRIKO_VIDEO=headless  run without a window, driven by BRIKO_SCRIPT\n"
    "  BRIKO_SCRIPT=FILE     the headless input script\n"
    "  BRIKO_SEED=N          a random start that is the same every time\n"
    "\n"
    "Game directory: briko reads and writes its files (PATTERNS.BRK,\n"
    "BRIKO.LOG, the pictures and fonts) in the current directory; the\n"
    "installed /usr/games/briko uses $XDG_DATA_HOME/briko, by default\n"
    "~/.local/share/briko. `man briko` says more.\n";

// The pieces join at compile time, so BRIKO_VERSION must be defined as a string literal.
constexpr std::string_view Version = "briko " BRIKO_VERSION "\n";

// The match is exact and case-sensitive: "-S" or "-sr" is not a game switch.
bool IsGameSwitch(std::string_view argument) { return argument == "-s" || argument == "-r"; }

}  // namespace

StartRequest ReadStartSwitches(const std::vector<std::string_view>& arguments, std::string& warnings) {
  const auto has = [&](std::string_view s) { return std::find(arguments.begin(), arguments.end(), s) != arguments.end(); };
  // Help wins over version wherever the two stand, and either returns before the loop, so
  // `warnings` stays untouched.
  if (has("--help")) return StartRequest::Help;
  if (has("--version")) return StartRequest::Version;
  for (std::string_view argument : arguments) {
    // "-s" alone adds nothing, while "-s foo" adds two lines: "-s" for not being alone, "foo" for
    // being unknown.
    if (!IsGameSwitch(argument))
      warnings += "briko: \"" + std::string(argument) + "\" is not understood (briko --help lists the switches)\n";
    else if (arguments.size() > 1)
      warnings += "briko: " + std::string(argument) + " takes effect only as the only argument\n";
  }
  return StartRequest::Game;
}

// The views point at constants that live as long as the program, so callers may keep them.
std::string_view UsageText() { return Usage; }
std::string_view VersionText() { return Version; }

}  // namespace briko
