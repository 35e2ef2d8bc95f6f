/*
 * Converts patterns between the in-memory struct and the flat file bytes, and builds and destroys
 * records by hand in blocks from the services' heap.
 */
#include "patterns/pattern_record.h"

#include <algorithm>
#include <new>

#include "platform/services/services.h"

namespace briko {

namespace {
constexpr std::size_t CellsOffset = 1;
// Byte 101, which leaves 109 - 101 = 8 bytes for the two links.
constexpr std::size_t LinksOffset = CellsOffset + 100;
}  // namespace

PatternFileRecord PatternToFileRecord(const PatternRecord& pattern) {
  PatternFileRecord bytes{};
  bytes[0] = pattern.orientation;
  std::copy(pattern.cells.begin(), pattern.cells.end(), bytes.begin() + CellsOffset);
  std::fill(bytes.begin() + LinksOffset, bytes.end(), 0);
  return bytes;
}

void PatternFromFileRecord(const PatternFileRecord& bytes, PatternRecord& pattern) {
  pattern.orientation = bytes[0];
  std::copy(bytes.begin() + CellsOffset, bytes.begin() + LinksOffset, pattern.cells.begin());
}

PatternRecord* AllocatePatternRecord(std::source_location where) {
  return new (AllocateBlock(sizeof(PatternRecord), where)) PatternRecord{};
}

// Needs a non-null record from AllocatePatternRecord, as the size given back must equal the size
// requested there.
void ReleasePatternRecord(PatternRecord* pattern) {
  pattern->~PatternRecord();
  ReleaseBlock(pattern, sizeof(PatternRecord));
}

}  // namespace briko
