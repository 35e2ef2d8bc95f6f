#pragma once
// The headless backend's input script: one command a line, '#' comments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace briko {

struct ScriptCommand {
  enum class Kind { Key, Click, RawClick, Move, Press, Release, Wait, Sync, Dump, Shot };
  Kind kind;
  std::vector<int> numbers;  // key bytes, or coordinates, or milliseconds
  std::string file;          // dump and shot
  int line = 0;
};

// Parses a whole script; on a malformed line gives nullopt and an error that
// names the line.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error);

// Reads and parses a script file.
std::optional<std::vector<ScriptCommand>> ReadScriptFile(const std::string& path,
                                                         std::string& error);

}  // namespace briko
