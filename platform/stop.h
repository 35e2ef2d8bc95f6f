#pragma once
// Ending the program: the normal stop and the run-time error report.
#include <source_location>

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

// Writes "Runtime error <code> at <file>:<line>." on a line of its own and
// stops with the code as exit code.
[[noreturn]] void RunTimeError(int code,
                               std::source_location where = std::source_location::current());

// The window was closed, Ctrl+C or SIGTERM: run the handler (if any), then
// stop with exit code 0. A screen that must not lose work installs a handler.
using QuitHandler = void (*)();
void SetQuitHandler(QuitHandler handler);
[[noreturn]] void QuitNow();
// Runs the handler without stopping, for a host that may go away at any
// moment (a web page being closed); the handler stays installed.
void RunQuitHandler();

}  // namespace briko
