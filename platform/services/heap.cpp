// The heap blocks of the services: the total in use may be capped.
#include <cstdint>
#include <cstdlib>

#include "platform/services/services.h"
#include "platform/pc/stop.h"

namespace briko {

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
