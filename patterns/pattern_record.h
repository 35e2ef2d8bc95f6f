#pragma once
// One pattern: a 10 by 10 grid of cell conditions anchored on one
// orientation, and its place in the pattern list.
#include <array>
#include <cstddef>
#include <cstdint>
#include <source_location>

namespace briko {

struct PatternRecord {
  // 1 to 19; 0 marks an empty record that holds no pattern.
  std::uint8_t orientation = 0;
  // CellCodes stored column after column: cell (c, r), both 1 to 10, is
  // byte 10 * (c - 1) + (r - 1). The orientation's 4 by 4 shape box covers
  // pattern columns and rows 4 to 7.
  std::array<std::uint8_t, 100> cells{};
  PatternRecord* next = nullptr;
  PatternRecord* prev = nullptr;

  std::uint8_t& Cell(int c, int r) { return cells[10 * (c - 1) + (r - 1)]; }
  std::uint8_t Cell(int c, int r) const { return cells[10 * (c - 1) + (r - 1)]; }
  bool Empty() const { return orientation == 0; }
};

// A record as it stands in the pattern file: orientation, the 100 cells,
// then two 4-byte link fields that carry no information.
constexpr std::size_t PatternFileRecordBytes = 109;
using PatternFileRecord = std::array<std::uint8_t, PatternFileRecordBytes>;

// Writes zeros in the link fields.
PatternFileRecord PatternToFileRecord(const PatternRecord& pattern);
// Sets orientation and cells; the links of the record stay as they were.
void PatternFromFileRecord(const PatternFileRecord& bytes, PatternRecord& pattern);

// Every pattern record is a heap block of its own. [record-size] The block
// is as large as the record in memory, which holds real 8-byte pointers and
// is thus larger than its 109 bytes in the file. A new record is empty, with no links.
PatternRecord* AllocatePatternRecord(std::source_location where = std::source_location::current());
void ReleasePatternRecord(PatternRecord* pattern);

}  // namespace briko
