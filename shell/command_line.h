#pragma once
// [usage] The program's own switches, read before the game: the game's command line
// stays exactly as it was given, for play mode to read.
#include <string>
#include <string_view>
#include <vector>

namespace briko {

enum class StartRequest { Game, Help, Version };

// What the arguments (without the program name) ask for. Every argument the
// program does not understand is named in `warnings`, one line each; they
// never stop the game.
StartRequest ReadStartSwitches(const std::vector<std::string_view>& arguments, std::string& warnings);

std::string_view UsageText();
std::string_view VersionText();

}  // namespace briko
