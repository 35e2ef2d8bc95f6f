#pragma once
// What the well view needs of one Well column, rows 0 to 31 from a pointer
// to its row 0 (rows past 24 belong to the next column and are ignored by
// the caller): where a falling piece passes, and the WellClass of each row,
// as a byte and as the one-hot nibbles of ClassGrid (rows from 22 on
// ClassOther).
#include <array>
#include <cstdint>

namespace briko {

struct ColumnBits {
  std::uint32_t free = 0;        // bit r: row r holds CellEmpty or CellPiece
  std::uint64_t rows0to15 = 0;   // nibble r: 1 << class of row r
  std::uint64_t rows16to31 = 0;  // nibble r - 16
  std::array<std::uint8_t, 32> classes{};
  bool operator==(const ColumnBits&) const = default;
};

// Eight cells at a time in plain integers; runs everywhere.
ColumnBits ColumnBitsPortable(const std::uint8_t* column);

#if defined(__SSE2__)
#define BRIKO_COLUMN_BITS_SSE2 1
// Sixteen at a time in vector registers.
ColumnBits ColumnBitsSse2(const std::uint8_t* column);
inline ColumnBits ColumnBitsOf(const std::uint8_t* column) { return ColumnBitsSse2(column); }
#else
inline ColumnBits ColumnBitsOf(const std::uint8_t* column) { return ColumnBitsPortable(column); }
#endif

}  // namespace briko
