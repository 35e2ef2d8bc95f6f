#pragma once
// A headless run of the program that the test watches while it goes on:
// it can wait for a file the script dumps, send a signal, and collect the
// exit code.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/support/game_run.h"

namespace briko::test {

class BackgroundRun {
 public:
  BackgroundRun(const GameDir& game, const std::string& script,
                const std::map<std::string, std::string>& environment = {},
                const std::vector<std::string>& arguments = {})
      : game_(game) {
    game.Write("script.txt", script);
    const std::string command = game.RunCommand(environment, arguments);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~BackgroundRun() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;

  // True once the file exists and is not empty; false after the time.
  bool WaitForFile(const std::string& name, std::chrono::milliseconds most) const {
    for (auto end = Clock::now() + most; Clock::now() < end; std::this_thread::sleep_for(Step))
      if (game_.Exists(name) && !game_.Read(name).empty()) return true;
    return false;
  }
  void Signal(int signal) const { ::kill(pid_, signal); }

  // The exit code (-1 for a signal's death), or nothing when the run is
  // still going after the time.
  std::optional<int> Wait(std::chrono::milliseconds most) {
    for (auto end = Clock::now() + most; Clock::now() < end; std::this_thread::sleep_for(Step)) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    return std::nullopt;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds Step{10};
  const GameDir& game_;
  pid_t pid_ = -1;
  bool exited_ = false;
};

// Runs the script in the background and sends the signal once the script
// has dumped "ready.bin"; the script then holds the program on long waits.
// Gives the exit code, or nothing when the program did not get so far or
// did not end.
inline std::optional<int> RunSignalledWhenReady(const GameDir& game, const std::string& script, int signal,
                                                const std::map<std::string, std::string>& environment = {},
                                                const std::vector<std::string>& arguments = {}) {
  using namespace std::chrono_literals;
  std::string held = script + "dump ready.bin\n";
  for (int i = 0; i < 10; ++i) held += "wait 100000000\n";
  BackgroundRun run(game, held, environment, arguments);
  if (!run.WaitForFile("ready.bin", 30s)) return std::nullopt;
  run.Signal(signal);
  return run.Wait(30s);
}

}  // namespace briko::test
