#include "platform/services.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/environment.h"
#include "platform/pc.h"

namespace briko {

// ---- Command line -----------------------------------------------------------

namespace {
std::vector<std::string> arguments;
}

void SetCommandLine(int argc, char** argv) {
  arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
}

int ArgumentCount() { return static_cast<int>(arguments.size()); }

std::string Argument(int i) {
  if (i < 1 || i > ArgumentCount()) return {};
  return arguments[static_cast<std::size_t>(i - 1)];
}

// ---- Random numbers (PCG32) [random] ---------------------------------------

namespace {
std::uint64_t randomState = 0;
constexpr std::uint64_t RandomIncrement = 1442695040888963407ULL;

std::uint32_t NextRandom() {
  std::uint64_t old = randomState;
  randomState = old * 6364136223846793005ULL + RandomIncrement;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}
}  // namespace

void SeedRandom(std::uint32_t seed) {
  randomState = 0;
  NextRandom();
  randomState += seed;
  NextRandom();
}

void SeedRandomFromClock() { SeedRandom(Settings().seed.value_or(pc::TimeOfDayMs())); }

int RandomBelow(int n) {
  if (n <= 1) return 0;
  auto range = static_cast<std::uint32_t>(n);
  // Values below the threshold would favour the small results.
  std::uint32_t threshold = (0u - range) % range;
  for (;;) {
    std::uint32_t r = NextRandom();
    if (r >= threshold) return static_cast<int>(r % range);
  }
}

// ---- Delay and keyboard ----------------------------------------------------

void DelayMs(int ms) {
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

void ReleaseBlock(void* block, std::size_t size) {
  if (!block) return;
  std::free(block);
  heapInUse -= size;
}

}  // namespace briko
