#pragma once
// Ending the program: the normal stop and the run-time error report.
#include <source_location>
#include <string>

namespace briko {

// Thrown by StopProgram and caught by the program entry (or a test), so that
// every stop unwinds cleanly and the exit code reaches main.
struct ProgramStop {
  int code;
};

// Run-time error codes of the run-time support.
enum RunTimeCode : int {
  ReadError = 100,
  WriteError = 101,
  FileNotOpen = 103,
  DivisionByZero = 200,
  RangeError = 201,
  HeapExhausted = 203,
  ArithmeticOverflow = 215,
};

[[noreturn]] void StopProgram(int exitCode);

// [exit-code-1] A start-up that cannot go on (a missing picture, palette or
// font, no mouse driver, no heap for the back buffer, an unreadable pattern
// file) stops with this code, so that a script or a launcher sees the failure.
constexpr int FailureExitCode = 1;

// Writes "Runtime error <code> at <file>:<line>." on a line of its own and
// stops with the code as exit code. A rescue that is set runs first, and
// what it says ends the report's line.
[[noreturn]] void RunTimeError(int code,
                               std::source_location where = std::source_location::current());

// [rescue-file] A screen that holds unsaved work sets a rescue: it writes the
// work somewhere safe without stopping and gives a short note for the report.
using Rescue = std::string (*)();
void SetRescue(Rescue rescue);

// The window was closed, Ctrl+C, SIGTERM or SIGHUP: run the handler (if any), then
// stop with exit code 0. A screen that must not lose work installs a handler.
using QuitHandler = void (*)();
void SetQuitHandler(QuitHandler handler);
[[noreturn]] void QuitNow();
// From now on Ctrl+C, SIGTERM and SIGHUP are quit signals: noted, and acted
// on at the next ActOnQuitSignal.
void WatchQuitSignals();
// A quit signal has come and not been acted on yet: a wait outside the
// emulated PC gives up on it.
bool QuitSignalPending();
// QuitNow when a quit signal has come since the last call.
void ActOnQuitSignal();
// Runs the handler without stopping, for a host that may go away at any
// moment (a web page being closed); the handler stays installed.
void RunQuitHandler();

}  // namespace briko
