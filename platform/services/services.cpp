/*
 * Passes the game's requests on to the shared random generator and the emulated PC, and keeps a
 * copy of the command line, which is empty until SetCommandLine runs.
 */
#include "platform/services/services.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/services/environment.h"
#include "platform/pc/pc.h"
#include "platform/services/random.h"

namespace briko {

// ---- Command line -----------------------------------------------------------

namespace {
std::vector<std::string> arguments;
}

void SetCommandLine(int argc, char** argv) {
  // Skips the program name, unless argc is 0 and there is none.
  arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
}

int ArgumentCount() { return static_cast<int>(arguments.size()); }

std::string Argument(int i) {
  if (i < 1 || i > ArgumentCount()) return {};
  return arguments[static_cast<std::size_t>(i - 1)];
}

// ---- Random numbers --------------------------------------------------------

void SeedRandom(std::uint32_t seed) { GameRandom().Seed(seed); }

// The clock is read even when a fixed seed is set, as value_or evaluates its argument first.
void SeedRandomFromClock() { SeedRandom(Settings().seed.value_or(pc::TimeOfDayMs())); }

int RandomBelow(int n) { return GameRandom().Below(n); }

// ---- Delay and keyboard ----------------------------------------------------

void DelayMs(int ms) {
  // Without this test -1 would become a wait of 4294967295 ms.
  if (ms > 0) pc::Delay(static_cast<std::uint32_t>(ms));
}

std::uint8_t NextKeyByte() { return pc::ReadKey(); }

bool KeyWaiting() { return pc::KeyAvailable(); }

}  // namespace briko
