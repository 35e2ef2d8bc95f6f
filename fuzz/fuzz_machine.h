#pragma once
// What every fuzz target shares: a private working directory holding the
// game's data files, a fresh headless machine for each input, and the rule
// that a stop with the program's own report is an answer, not a crash.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace briko::fuzz {

// Once per process: makes a new temporary directory the current one and
// copies the built game directory's files into it.
void EnterWorkDirectory();

// A new headless machine with the script text (no input by default), the
// mouse driver installed and the back buffer reserved.
void FreshMachine(std::string_view script = {});

// Writes the bytes as a file of the working directory; `present` false
// removes it instead.
void PutFile(const std::string& name, const std::uint8_t* data, std::size_t size, bool present = true);

// Runs the action; a stop of the program (a message or a run-time error
// report) ends it normally. True when it ran to its end.
bool RunUntilStop(const std::function<void()>& action);

// Gives every pattern record of the list back to the heap.
void ReleasePatternList();

}  // namespace briko::fuzz
