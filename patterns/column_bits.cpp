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
  const Eight valid = (ZeroBytes(fromEmpty & Lanes(0xfc)) & ~ZeroBytes(fromEmpty ^ Lanes(3))) >> 7;  // 1 where it is 0 to 2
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
    if (y >= 24) continue;
    // From row 22 on it is outside the examined range.
    const Eight classes = Classes(cells) & (y < 16 ? ~Eight{0} : ~Eight{0} >> 16);
    std::memcpy(&bits.classes[static_cast<std::size_t>(y)], &classes, sizeof classes);
    shown[static_cast<std::size_t>(y / 8)] = ShownBits(classes);
  }
  bits.rows0to15 = shown[0] | shown[1] << 32;
  bits.rows16to31 = shown[2] | OtherNibbles << 32;
  return bits;
}

#if defined(__SSE2__)
ColumnBits ColumnBitsSse2(const std::uint8_t* column) {
  struct Sixteen {
    __m128i classes, nibbles, free;
  };
  // Rows outside the examined range (mask 0) are ClassOther.
  const auto read = [](const std::uint8_t* cells, __m128i inside) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
    const __m128i empty = _mm_cmpeq_epi8(v, _mm_set1_epi8(CellEmpty));
    const __m128i block = _mm_and_si128(inside, _mm_cmpeq_epi8(v, _mm_set1_epi8(CellBlock)));
    const __m128i wall = _mm_and_si128(inside, _mm_cmpeq_epi8(v, _mm_set1_epi8(CellWall)));
    const __m128i emptyInside = _mm_and_si128(inside, empty);
    Sixteen out;
    out.free = _mm_or_si128(empty, _mm_cmpeq_epi8(v, _mm_set1_epi8(CellPiece)));
    out.classes = _mm_or_si128(_mm_and_si128(emptyInside, _mm_set1_epi8(ClassEmpty)),
                               _mm_or_si128(_mm_and_si128(block, _mm_set1_epi8(ClassBlock)),
                                            _mm_and_si128(wall, _mm_set1_epi8(ClassWall))));
    // 1 << class: 1 for ClassOther, 1 + 1, 1 + 3 and 1 + 7 for the others.
    out.nibbles = _mm_add_epi8(_mm_add_epi8(_mm_set1_epi8(1), _mm_and_si128(emptyInside, _mm_set1_epi8(1))),
                               _mm_add_epi8(_mm_and_si128(block, _mm_set1_epi8(3)), _mm_and_si128(wall, _mm_set1_epi8(7))));
    return out;
  };
  // Two bytes to one: the first in the low nibble.
  const auto pairs = [](__m128i n) {
    return _mm_or_si128(_mm_and_si128(n, _mm_set1_epi16(0x000f)),
                        _mm_and_si128(_mm_srli_epi16(n, 4), _mm_set1_epi16(0x00f0)));
  };
  const Sixteen low = read(column, _mm_set1_epi8(-1));
  // From row 22 on it is outside the examined range.
  const Sixteen high = read(column + 16, _mm_set_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1));
  const __m128i packed = _mm_packus_epi16(pairs(low.nibbles), pairs(high.nibbles));
  ColumnBits bits;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bits.classes.data()), low.classes);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bits.classes.data() + 16), high.classes);
  bits.free = static_cast<std::uint32_t>(_mm_movemask_epi8(low.free)) |
              static_cast<std::uint32_t>(_mm_movemask_epi8(high.free)) << 16;
  bits.rows0to15 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(packed));
  bits.rows16to31 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(packed, packed)));
  return bits;
}
#endif

}  // namespace briko
