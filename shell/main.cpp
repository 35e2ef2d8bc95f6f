// The program entry: the game directory, the platform's settings, the
// backend, then the game.
#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "launcher/game_directory.h"
#include "platform/services/environment.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/services.h"
#include "shell/command_line.h"
#include "shell/shell.h"
#ifdef BRIKO_HAS_WINDOW
#include "platform/shared/window_backend.h"
#endif

namespace {

// Null means the reason is already on stderr, so main adds no message of its own and must test the
// result before installing it.
std::unique_ptr<briko::Backend> MakeBackend(const briko::PlatformSettings& settings) {
  if (settings.headless) {
    std::vector<briko::ScriptCommand> script;
    if (settings.scriptPath) {
      std::string error;
      auto commands = briko::ReadScriptFile(*settings.scriptPath, error);
      if (!commands) {
        std::fprintf(stderr, "briko: script %s\n", error.c_str());
        return nullptr;
      }
      script = std::move(*commands);
    }
    // The script stays empty when no path was given; a headless run does not need one.
    return briko::MakeHeadlessBackend(std::move(script), settings.mouse);
  }
#ifdef BRIKO_HAS_WINDOW
  return briko::MakeWindowBackend();
#else
  std::fprintf(stderr, "briko: built without a window; set BRIKO_VIDEO=headless\n");
  return nullptr;
#endif
}

// fwrite takes the length from the view, which need not end in a zero byte as fputs would require.
void Print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

int main(int argc, char** argv) {
  // Help and version open nothing, not even the game directory.
  std::string warnings;
  // The range starts at argv + 1 to leave out the program name. Warnings are printed only on the
  // way to the game, so help and version output stays free of them.
  switch (briko::ReadStartSwitches({argv + 1, argv + argc}, warnings)) {
    case briko::StartRequest::Help:
      Print(briko::UsageText());
      return 0;
    case briko::StartRequest::Version:
      Print(briko::VersionText());
      return 0;
    case briko::StartRequest::Game:
      std::fputs(warnings.c_str(), stderr);
      break;
  }
  try {
    std::string error;
    const auto gameDirectory = briko::launcher::PrepareGameDirectory(error);
    if (!gameDirectory) {
      std::fprintf(stderr, "briko: %s\n", error.c_str());
      return 1;
    }
    auto settings = briko::ReadPlatformSettings(error);
    if (!settings) {
      std::fprintf(stderr, "briko: %s\n", error.c_str());
      return 2;
    }
    // A copy goes where Settings() can reach it; the local one is still read below for the heap
    // limit, the backend and the exit code.
    briko::Settings() = *settings;
    briko::SetHeapLimit(settings->heapLimit);
    auto backend = MakeBackend(*settings);
    // A headless run gets null when its script could not be read, hence the script's exit code; a
    // run that needed a window ends with 1.
    if (!backend) return settings->headless ? briko::ScriptEndedExitCode : 1;
    // [game-directory] Entered only now: a relative BRIKO_SCRIPT names a file
    // where briko was started.
    if (!briko::launcher::EnterGameDirectory(*gameDirectory, error)) {
      std::fprintf(stderr, "briko: %s\n", error.c_str());
      return 1;
    }
    // Ownership leaves this function here, so backend must not be used below.
    briko::InstallBackend(std::move(backend));
    briko::SetCommandLine(argc, argv);
    briko::RunBriko();
  } catch (const briko::ProgramStop& stop) {
    // Handlers are tried in order: standing first, this one lets a stop keep its own exit code
    // instead of ending in the general 1.
    briko::ConsoleFlush();
    return stop.code;
  } catch (const std::exception& error) {
    // Not the game's own stop: said on one line, never an abort.
    briko::ConsoleFlush();
    std::fprintf(stderr, "briko: %s\n", error.what());
    return 1;
  }
  briko::ConsoleFlush();
  return 0;
}
