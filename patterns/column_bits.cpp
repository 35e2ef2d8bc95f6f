#include "patterns/column_bits.h"

#include <array>
#include <cstring>

#include "board/well.h"
#include "patterns/well_view.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace briko {

namespace {

// Eight Well cells at a time, one in each byte.
using Eight = std::uint64_t;
constexpr Eight Lanes(std::uint8_t byte) { return 0x0101010101010101ULL * byte; }
constexpr Eight High = Lanes(0x80);
constexpr Eight Low = Lanes(0x7f);

// 0x80 in the bytes that are zero, 0 in the others.
constexpr Eight ZeroBytes(Eight x) { return ~(((x & Low) + Low) | x) & High; }

// The WellClass of each byte: byte - 1 for CellEmpty, CellBlock and CellWall
// (2 to 4), ClassOther for every other code.
constexpr Eight Classes(Eight cells) {
  static_assert(CellEmpty == 2 && CellBlock == 3 && CellWall == 4 && ClassEmpty == 1 && ClassWall == 3);
  const Eight fromEmpty = ((cells | High) - Lanes(CellEmpty)) ^ (~cells & High);  // byte - 2, bytewise
  const Eight valid = ZeroBytes(fromEmpty & Lanes(0xfc)) >> 7;                     // 1 where it is 0 to 2
  return (fromEmpty & valid * 3) + valid;
}

// The classes of eight cells as bits, four a cell: 1 << class in nibble i
// for byte i.
constexpr std::uint32_t ShownBits(Eight classes) {
  const Eight low = Lanes(1) + (classes & Lanes(1));  // 1 << (class & 1)
  const Eight high = (classes >> 1) & Lanes(1);       // class & 2
  Eight nibbles = low + ((low * 3) & (high * 0xff));  // times 4 when high
  nibbles = (nibbles | nibbles >> 4) & 0x00ff00ff00ff00ffULL;
  nibbles = (nibbles | nibbles >> 8) & 0x0000ffff0000ffffULL;
  return static_cast<std::uint32_t>(nibbles | nibbles >> 16);
}
static_assert(ShownBits(0x0302010003020100ULL) == 0x84218421U);

// Bit i set when byte i is CellEmpty or CellPiece, the codes a falling
// piece passes through.
constexpr std::uint32_t FreeBits(Eight cells) {
  static_assert((CellEmpty & ~2) == 0 && (CellPiece & ~2) == 0, "the free codes differ only in bit 1");
  const Eight free = ZeroBytes(cells & ~Lanes(2)) >> 7;
  return static_cast<std::uint32_t>((free * 0x0102040810204080ULL) >> 56);
}

constexpr std::uint64_t OtherNibbles = Lanes(0x11);

}  // namespace

ColumnBits ColumnBitsPortable(const std::uint8_t* column) {
  ColumnBits bits;
  std::array<std::uint64_t, 3> shown{};
  for (int y = 0; y < 32; y += 8) {
    Eight cells;
    std::memcpy(&cells, column + y, sizeof cells);
    bits.free |= FreeBits(cells) << y;
    if (y < 24) shown[static_cast<std::size_t>(y / 8)] = ShownBits(Classes(cells));
  }
  bits.rows0to15 = shown[0] | shown[1] << 32;
  // From row 22 on it is outside the examined range.
  bits.rows16to31 = (shown[2] & 0xffffff) | OtherNibbles << 24;
  return bits;
}

#if defined(__SSE2__)
ColumnBits ColumnBitsSse2(const std::uint8_t* column) {
  const __m128i empty = _mm_set1_epi8(CellEmpty), block = _mm_set1_epi8(CellBlock);
  const __m128i wall = _mm_set1_epi8(CellWall), piece = _mm_set1_epi8(CellPiece);
  // 1 << class a byte: 1 for ClassOther, 2, 4 and 8 for the others.
  const auto nibbles = [&](__m128i cells, __m128i& free) {
    const __m128i isEmpty = _mm_cmpeq_epi8(cells, empty);
    free = _mm_or_si128(isEmpty, _mm_cmpeq_epi8(cells, piece));
    __m128i n = _mm_add_epi8(_mm_set1_epi8(1), _mm_and_si128(isEmpty, _mm_set1_epi8(1)));
    n = _mm_add_epi8(n, _mm_and_si128(_mm_cmpeq_epi8(cells, block), _mm_set1_epi8(3)));
    return _mm_add_epi8(n, _mm_and_si128(_mm_cmpeq_epi8(cells, wall), _mm_set1_epi8(7)));
  };
  // Two bytes to one: the first in the low nibble.
  const auto pairs = [](__m128i n) {
    return _mm_or_si128(_mm_and_si128(n, _mm_set1_epi16(0x000f)), _mm_and_si128(_mm_srli_epi16(n, 4), _mm_set1_epi16(0x00f0)));
  };
  __m128i free0, free1;
  const __m128i low = nibbles(_mm_loadu_si128(reinterpret_cast<const __m128i*>(column)), free0);
  // From row 22 on it is outside the examined range.
  const __m128i outside = _mm_set_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0);
  __m128i high = nibbles(_mm_loadu_si128(reinterpret_cast<const __m128i*>(column + 16)), free1);
  high = _mm_or_si128(_mm_andnot_si128(outside, high), _mm_and_si128(outside, _mm_set1_epi8(1)));
  const __m128i packed = _mm_packus_epi16(pairs(low), pairs(high));
  ColumnBits bits;
  bits.free = static_cast<std::uint32_t>(_mm_movemask_epi8(free0)) |
              static_cast<std::uint32_t>(_mm_movemask_epi8(free1)) << 16;
  bits.rows0to15 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(packed));
  bits.rows16to31 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(packed, packed)));
  return bits;
}
#endif

}  // namespace briko
