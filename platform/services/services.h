#pragma once
// The small services the game takes from the operating system and the
// run-time support: command line, random numbers, delay, keyboard, heap.
#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string>

#include "platform/services/checked.h"
#include "platform/pc/console.h"
#include "platform/files/record_file.h"
#include "platform/pc/stop.h"

namespace briko {

// Command line.
void SetCommandLine(int argc, char** argv);
int ArgumentCount();
std::string Argument(int i);  // from 1

// Random numbers. The seed comes from the time of day, or from BRIKO_SEED.
void SeedRandomFromClock();
void SeedRandom(std::uint32_t seed);
int RandomBelow(int n);  // uniform in 0 .. n-1, without modulo bias

// Delay and keyboard.
void DelayMs(int ms);
std::uint8_t NextKeyByte();  // waits; a key without a character gives 0, then its scan code
bool KeyWaiting();           // does not remove the key

// Heap blocks. The total in use may be capped (BRIKO_HEAP).
void* TryAllocateBlock(std::size_t size);  // nullptr when the heap cannot give it
void* AllocateBlock(std::size_t size,      // stops with run-time error 203 instead
                    std::source_location where = std::source_location::current());
void ReleaseBlock(void* block, std::size_t size);
void SetHeapLimit(std::size_t bytes);  // SIZE_MAX: no limit
std::size_t HeapInUse();

}  // namespace briko
