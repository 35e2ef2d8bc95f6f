/*
 * Compares the column classifiers with a plain reference that works row by row. The input is 500
 * columns from a fixed seed, so a failure repeats. The portable version is checked everywhere, the
 * SSE2 one where it is built, and both must give the same bits.
 */
#include "patterns/column_bits.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "board/well.h"
#include "patterns/well_view.h"

namespace briko {
namespace {

using Column = std::array<std::uint8_t, 32>;

// Each row's class, nibble and free bit, worked out cell by cell.
ColumnBits Expected(const Column& cells) {
  ColumnBits bits;
  for (int r = 0; r < 32; ++r) {
    const std::uint8_t code = cells[static_cast<std::size_t>(r)];
    // Free covers all 32 rows, while the classes below stop at row 21. A piece cell is free yet
    // stays ClassOther.
    if (code == CellEmpty || code == CellPiece) bits.free |= std::uint32_t{1} << r;
    WellClass c = ClassOther;
    if (r < 22 && code == CellEmpty) c = ClassEmpty;
    if (r < 22 && code == CellBlock) c = ClassBlock;
    if (r < 22 && code == CellWall) c = ClassWall;
    bits.classes[static_cast<std::size_t>(r)] = c;
    const int nibble = 1 << c;
    std::uint64_t& word = r < 16 ? bits.rows0to15 : bits.rows16to31;
    // Each row sets one bit of its own nibble: row 17 with class c sets bit 4 + c of rows16to31.
    word |= std::uint64_t(nibble) << (4 * (r % 16));
  }
  return bits;
}

TEST(ColumnBits, ClassesAndFreeRowsOfEveryCode) {
  std::mt19937 random(7);
  std::vector<Column> columns(500);
  for (Column& c : columns)
    for (std::uint8_t& cell : c) cell = static_cast<std::uint8_t>(random() % 7);  // a few codes no Well holds
  columns.front().fill(CellEmpty);
  columns.back().fill(CellWall);
  for (const Column& c : columns) {
    const ColumnBits expected = Expected(c);
    EXPECT_EQ(ColumnBitsPortable(c.data()), expected);
#if BRIKO_COLUMN_BITS_SSE2
    EXPECT_EQ(ColumnBitsSse2(c.data()), expected);
#endif
  }
}

}  // namespace
}  // namespace briko
