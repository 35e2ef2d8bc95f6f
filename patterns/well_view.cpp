#include "patterns/well_view.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "board/piece_cells.h"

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
  const Eight low = Lanes(1) + (classes & Lanes(1));      // 1 << (class & 1)
  const Eight high = (classes >> 1) & Lanes(1);           // class & 2
  Eight nibbles = low + ((low * 3) & (high * 0xff));      // times 4 when high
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

// A shape column of a piece: its cells run without a gap from topStep down
// to bottomStep.
struct ShapeColumn {
  std::int8_t columnStep = 0, topStep = 0, bottomStep = 0;
};
struct ShapeColumns {
  std::array<ShapeColumn, 4> columns{};
  int count = 0;
};

constexpr std::array<ShapeColumns, OrientationCount> MakeShapeColumnTable() {
  std::array<ShapeColumns, OrientationCount> table{};
  for (Orientation o = 1; o <= OrientationCount; ++o) {
    ShapeColumns& shape = table[o - 1];
    const CellSteps& bottoms = BottomCells(o);
    const CellSteps& cells = PieceCells(o);
    for (int b = 0; b < bottoms.count; ++b) {
      const CellStep bottom = bottoms.steps[static_cast<std::size_t>(b)];
      ShapeColumn column{bottom.columnStep, bottom.rowStep, bottom.rowStep};
      for (int i = 0; i < cells.count; ++i) {
        const CellStep cell = cells.steps[static_cast<std::size_t>(i)];
        if (cell.columnStep == column.columnStep && cell.rowStep < column.topStep) column.topStep = cell.rowStep;
      }
      shape.columns[static_cast<std::size_t>(shape.count++)] = column;
    }
  }
  return table;
}
constexpr std::array<ShapeColumns, OrientationCount> ShapeColumnTable = MakeShapeColumnTable();

}  // namespace

WellView::WellView(const Well& well) {
  // ClassOther beside the examined columns.
  constexpr std::uint64_t Other = Lanes(0x11);
  for (int x = ClassGrid::FirstColumn; x < ClassGrid::FirstColumn + ClassGrid::ColumnCount; ++x)
    if (x < 0 || x > 11) grid.shown[static_cast<std::size_t>(x - ClassGrid::FirstColumn)] = {Other, Other, 0};
  for (int x = 0; x <= 13; ++x) {
    const std::uint8_t* column = &well.cells[static_cast<std::size_t>(Well::Index(x, 0))];
    // Rows 0 to 31 eight at a time (the reads past row 24 land in the next
    // column, which the array still holds); rows from 25 on count as solid.
    std::uint32_t free = 0;
    std::array<std::uint64_t, 3> shown{};  // rows 0 to 23, eight a word
    for (int y = 0; y < 32; y += 8) {
      Eight cells;
      std::memcpy(&cells, column + y, sizeof cells);
      free |= FreeBits(cells) << y;
      if (x > 11 || y > 16) continue;
      // Rows 22 and 23 lie outside the examined range.
      shown[static_cast<std::size_t>(y / 8)] = ShownBits(Classes(cells) & (y < 16 ? ~Eight{0} : ~Eight{0} >> 16));
    }
    // Rows -4 to -1 and 24 to 27 lie outside it too.
    if (x <= 11)
      grid.shown[static_cast<std::size_t>(x - ClassGrid::FirstColumn)] = {
          (Other & 0xffff) | shown[0] << 16 | shown[1] << 48, shown[1] >> 16 | shown[2] << 16 | Other << 48, 0};
    const std::uint32_t solid = ~free | ~std::uint32_t{0} << 25;
    for (int from = 1; from <= 4; ++from)
      firstSolid_[static_cast<std::size_t>(from)][static_cast<std::size_t>(x)] =
          static_cast<std::int16_t>(std::countr_zero(solid >> from) + from);
  }
}

// Each shape column stops the piece when its bottom cell reaches the first
// solid cell from its top cell's start on (which, if it lies within the
// column's cells at the start, blocks the piece at once); the piece rests
// one row above the earliest stop.
int WellView::LandingRow(int column, Orientation o) const { return LandingRows(o)[static_cast<std::size_t>(column)]; }

std::array<std::int8_t, 11> WellView::LandingRows(Orientation o) const {
  std::array<std::int16_t, 11> blocked;
  blocked.fill(100);
  const ShapeColumns& shape = ShapeColumnTable[static_cast<std::size_t>(o - 1)];
  for (int i = 0; i < shape.count; ++i) {
    const ShapeColumn& c = shape.columns[static_cast<std::size_t>(i)];
    const std::int16_t* firstSolid = firstSolid_[static_cast<std::size_t>(1 + c.topStep)].data() + c.columnStep;
    for (std::size_t column = 1; column <= 10; ++column)
      blocked[column] = std::min<std::int16_t>(blocked[column], firstSolid[column] - c.bottomStep);
  }
  std::array<std::int8_t, 11> rows{};
  for (std::size_t column = 1; column <= 10; ++column)
    rows[column] = static_cast<std::int8_t>(blocked[column] >= 2 && blocked[column] <= 21 ? blocked[column] - 1 : NoRow);
  return rows;
}

}  // namespace briko
