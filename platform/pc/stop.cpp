#include "platform/pc/stop.h"

#include <csignal>
#include <string>
#include <utility>

#include "platform/pc/console.h"

namespace briko {

namespace {
QuitHandler quitHandler = nullptr;
Rescue rescue = nullptr;
}

void StopProgram(int exitCode) {
  ConsoleFlush();
  throw ProgramStop{exitCode};
}

void RunTimeError(int code, std::source_location where) {
  std::string report = "Runtime error " + std::to_string(code) + " at " + where.file_name() + ":" +
                       std::to_string(where.line()) + ".";
  // Once only: a rescue that failed must not be tried again by a later report.
  if (Rescue save = std::exchange(rescue, nullptr)) report += " " + save();
  ConsoleWrite(report);
  ConsoleEndLine();
  StopProgram(code);
}

void SetQuitHandler(QuitHandler handler) { quitHandler = handler; }

void SetRescue(Rescue newRescue) { rescue = newRescue; }

namespace {
volatile std::sig_atomic_t quitSignalled = 0;

void OnQuitSignal(int) { quitSignalled = 1; }
}  // namespace

void WatchQuitSignals() {
  // Without SA_RESTART, so that a system call the program waits in returns
  // and the signal is seen.
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool QuitSignalPending() { return quitSignalled != 0; }

void ActOnQuitSignal() {
  if (quitSignalled) {
    quitSignalled = 0;
    QuitNow();
  }
}

void QuitNow() {
  // A handler runs once: a second quit request during it must not recurse.
  if (QuitHandler handler = quitHandler) {
    quitHandler = nullptr;
    handler();
  }
  StopProgram(0);
}

void RunQuitHandler() {
  static bool running = false;
  if (running || !quitHandler) return;
  running = true;
  try {
    quitHandler();
  } catch (...) {
    running = false;
    throw;
  }
  running = false;
}

}  // namespace briko
