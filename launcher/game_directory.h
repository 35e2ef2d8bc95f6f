#pragma once
// Where the game keeps its files. The game reads and writes them by fixed
// names in the current directory; the program's start chooses that
// directory before the game runs.
#include <filesystem>
#include <optional>
#include <string>

namespace briko::launcher {

namespace fs = std::filesystem;

// The shipped data of an installed program: `relative` (the data directory
// as seen from the program's own directory) when it is a directory there.
// A build tree has none, and keeps its game directory as it always was.
std::optional<fs::path> ShippedDataDirectory(const fs::path& program, const fs::path& relative);

// The user's game directory, "briko" in $XDG_DATA_HOME, or in
// $HOME/.local/share when that is unset, empty or not absolute. Empty when
// neither variable gives an absolute directory.
fs::path UserGameDirectory(const char* xdgDataHome, const char* home);

// Makes `game` from `shipped` on the first start: every shipped file, built
// in a new directory beside it that is renamed into place whole. Later,
// every shipped file that is missing there is copied again, except
// "PATTERNS.BRK": its absence means an empty list. Nothing already in
// `game` is ever replaced. Gives false with a message in `error`.
bool FillGameDirectory(const fs::path& shipped, const fs::path& game, std::string& error);

// [game-directory] The directory the game is to run in: the user's game directory, filled,
// for an installed program; the current directory otherwise. Empty with a
// message in `error` when it cannot be had.
std::optional<fs::path> PrepareGameDirectory(std::string& error);

// Makes `game` the current directory. Gives false with a message in `error`.
bool EnterGameDirectory(const fs::path& game, std::string& error);

}  // namespace briko::launcher
