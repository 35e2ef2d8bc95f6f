#pragma once
// The sub-commands of briko-patterns. Each takes the arguments after its
// name, prints results on standard output and nothing else there, writes
// errors on standard error, and gives the exit code.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace briko::workbench {

using Arguments = std::vector<std::string>;

int ShowCommand(const Arguments& arguments);
int ExportCommand(const Arguments& arguments);
int ImportCommand(const Arguments& arguments);
int EvalCommand(const Arguments& arguments);
int CompareCommand(const Arguments& arguments);
int FrontCommand(const Arguments& arguments);
int LearnCommand(const Arguments& arguments);
int ExpandCommand(const Arguments& arguments);

// Exit codes: 1 for a failure, 2 for a command line that makes no sense.
constexpr int Failed = 1;
constexpr int Misused = 2;

// Writes "briko-patterns: message" on standard error and gives the code.
int Report(const std::string& message, int code = Failed);

// Writes the text on standard output and flushes it: 0, or Failed with the
// reason reported when it does not all go out (a full disk, a closed pipe).
int PrintOut(const std::string& text);

// "7,336 patterns written to FILE": what a command that writes a pattern
// file says once it has.
std::string PatternsWritten(std::size_t count, const std::string& file);

// The whole number of text when it lies from low to high.
std::optional<long long> Number(const std::string& text, long long low, long long high);

// True when the arguments ask for the command's help, which is then printed.
bool HelpAsked(const Arguments& arguments, const char* help);

}  // namespace briko::workbench
