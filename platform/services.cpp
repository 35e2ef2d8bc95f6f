/*
 * Gives the game its command line, random numbers, delay, keys and heap as plain functions. Random
 * numbers come from GameRandom, delay and keys from the emulated PC; the argument list and the
 * heap's count and limit are kept here. SetCommandLine has to run before the arguments can be
 * read.
 */
#include "platform/services.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/environment.h"
#include "platform/pc.h"
#include "platform/random.h"

namespace briko {

// ---- Command line -----------------------------------------------------------

namespace {
std::vector<std::string> arguments;
}

void SetCommandLine(int argc, char** argv) {
  // Leaves out the program's name; with argc 0 there is none to skip, and the list becomes empty.
  arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
}

int ArgumentCount() { return static_cast<int>(arguments.size()); }

std::string Argument(int i) {
  if (i < 1 || i > ArgumentCount()) return {};
  return arguments[static_cast<std::size_t>(i - 1)];
}

// ---- Random numbers --------------------------------------------------------

void SeedRandom(std::uint32_t seed) { GameRandom().Seed(seed); }

void SeedRandomFromClock() { SeedRandom(Settings().seed.value_or(pc::TimeOfDayMs())); }

int RandomBelow(int n) { return GameRandom().Below(n); }

// ---- Delay and keyboard ----------------------------------------------------

void DelayMs(int ms) {
  // A negative ms would turn into a very long unsigned wait.
  if (ms > 0) pc::Delay(static_cast<std::uint32_t>(ms));
}

std::uint8_t NextKeyByte() { return pc::ReadKey(); }

bool KeyWaiting() { return pc::KeyAvailable(); }

// ---- Heap ------------------------------------------------------------------

namespace {
std::size_t heapInUse = 0;
std::size_t heapLimit = SIZE_MAX;
}  // namespace

void SetHeapLimit(std::size_t bytes) { heapLimit = bytes; }
std::size_t HeapInUse() { return heapInUse; }

void* TryAllocateBlock(std::size_t size) {
  if (size > heapLimit - heapInUse) return nullptr;
  void* block = std::malloc(size);
  if (block) heapInUse += size;
  return block;
}

void* AllocateBlock(std::size_t size, std::source_location where) {
  void* block = TryAllocateBlock(size);
  if (!block) RunTimeError(HeapExhausted, where);
  return block;
}

// The size must be the one the block was allocated with: it is not looked up from the block, and a
// different one would make heapInUse drift.
void ReleaseBlock(void* block, std::size_t size) {
  if (!block) return;
  std::free(block);
  heapInUse -= size;
}

}  // namespace briko
