#include "patterns/well_view.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "board/piece_cells.h"
#include "board/well.h"
#include "patterns/column_bits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace briko {

namespace {

constexpr std::uint64_t OtherNibbles = 0x1111111111111111ULL;  // ClassOther in every row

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
// LandingRows reads sixteen columns from each shape column's step on.
static_assert(std::all_of(ShapeColumnTable.begin(), ShapeColumnTable.end(), [](const ShapeColumns& shape) {
  return std::all_of(shape.columns.begin(), shape.columns.end(),
                     [](const ShapeColumn& c) { return c.columnStep >= 0 && c.columnStep + 16 <= 32; });
}));

// Whether rows 0 to 24 of two columns differ.
bool RowsDiffer(const std::uint8_t* a, const std::uint8_t* b) {
#if defined(__SSE2__)
  const auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  const __m128i same = _mm_and_si128(_mm_cmpeq_epi8(load(a), load(b)), _mm_cmpeq_epi8(load(a + 9), load(b + 9)));
  return _mm_movemask_epi8(same) != 0xffff;
#else
  std::array<std::uint64_t, 3> x, y;
  std::memcpy(x.data(), a, sizeof x);
  std::memcpy(y.data(), b, sizeof y);
  return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | static_cast<std::uint64_t>(a[24] ^ b[24])) != 0;
#endif
}

// The classes of a column's rows as ClassGrid holds them.
void ClassesOf(const ColumnBits& bits, std::uint8_t* classes) {
  std::memset(classes, ClassOther, -ClassGrid::FirstRow);
  std::memcpy(classes - ClassGrid::FirstRow, bits.classes.data(), ClassGrid::RowCount + ClassGrid::FirstRow);
}

// The rows where two columns of classes differ, as bits.
std::uint32_t RowsDifferent(const std::uint8_t* a, const std::uint8_t* b) {
  static_assert(ClassGrid::RowCount == 32);
#if defined(__SSE2__)
  const auto same = [&](int at) {
    const auto load = [&](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)); };
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(load(a), load(b))));
  };
  return ~(same(0) | same(16) << 16);
#else
  std::uint32_t differ = 0;
  for (int r = 0; r < ClassGrid::RowCount; ++r) differ |= std::uint32_t{a[r] != b[r]} << r;
  return differ;
#endif
}

}  // namespace

const std::array<std::uint8_t, ClassGrid::RowCount>& ProfileClasses(int profile) {
  static const auto profiles = [] {
    std::array<std::array<std::uint8_t, ClassGrid::RowCount>, ProfileCount> all{};
    all[ProfileOutside].fill(ClassOther);
    Well well;
    for (int p = 1; p < ProfileCount; ++p) {
      ResetWell(well);
      const int x = p == ProfileWall ? 0 : 5;
      for (int row = p; p != ProfileWall && row <= 20; ++row) well(x, row) = CellBlock;
      const std::uint8_t* cells = &well.cells[static_cast<std::size_t>(Well::Index(x, 0))];
      ClassesOf(ColumnBitsOf(cells), all[static_cast<std::size_t>(p)].data());
    }
    return all;
  }();
  return profiles[static_cast<std::size_t>(profile)];
}

WellView::WellView() {
  grid.profile.fill(ProfileOutside);
  grid.deviations.fill(0);
  // ClassOther beside the examined columns.
  for (int x = ClassGrid::FirstColumn; x < ClassGrid::FirstColumn + ClassGrid::ColumnCount; ++x) {
    if (x >= 0 && x <= 11) continue;
    std::memset(&grid.classes[static_cast<std::size_t>(ClassGrid::Index(x, ClassGrid::FirstRow))], ClassOther,
                ClassGrid::RowCount);
    grid.shown[static_cast<std::size_t>(x - ClassGrid::FirstColumn)] = {OtherNibbles, OtherNibbles, 0};
  }
}

void WellView::Update(const Well& well, bool profiles) {
  const auto cellsOf = [&](int x) { return &well.cells[static_cast<std::size_t>(Well::Index(x, 0))]; };
  // Which columns changed, found without a branch a column (a compare
  // that stops at the first difference would mispredict), then read.
  static_assert(RowsRead == 25, "RowsDiffer compares rows 0 to 24");
  unsigned changed = anyRead_ && (profiled_ || !profiles) ? 0 : (1u << ColumnsRead) - 1;
  for (int x = 0; x < ColumnsRead; ++x)
    changed |= unsigned{RowsDiffer(read_[static_cast<std::size_t>(x)].data(), cellsOf(x))} << x;
  for (; changed != 0; changed &= changed - 1) {
    const int x = std::countr_zero(changed);
    std::memcpy(read_[static_cast<std::size_t>(x)].data(), cellsOf(x), RowsRead);
    ReadColumn(x, cellsOf(x), profiles);
    profiled_ &= profiles;
  }
  anyRead_ = true;
  profiled_ |= profiles;
}

void WellView::ReadColumn(int x, const std::uint8_t* cells, bool profiles) {
  // Rows 0 to 31 (the reads past row 24 land in the next column, which
  // the array still holds); rows from 25 on count as solid.
  const ColumnBits bits = ColumnBitsOf(cells);
  const std::uint32_t solid = ~bits.free | ~std::uint32_t{0} << 25;
  for (int from = 1; from <= 4; ++from)
    firstSolid_[static_cast<std::size_t>(from)][static_cast<std::size_t>(x)] =
        static_cast<std::int8_t>(std::countr_zero(solid >> from) + from);
  if (x > 11) return;
  // Rows -4 to -1 lie outside the examined range, and from 28 on nothing looks.
  std::uint8_t* classes = &grid.classes[static_cast<std::size_t>(ClassGrid::Index(x, ClassGrid::FirstRow))];
  ClassesOf(bits, classes);
  grid.shown[static_cast<std::size_t>(x - ClassGrid::FirstColumn)] = {
      (OtherNibbles & 0xffff) | bits.rows0to15 << 16, bits.rows0to15 >> 48 | bits.rows16to31 << 16, 0};
  if (!profiles) return;
  // The first block from the top, or the floor: the piece and its cells
  // above are deviations.
  const int profile = x == 0 || x == 11 ? ProfileWall : firstSolid_[1][static_cast<std::size_t>(x)];
  grid.profile[static_cast<std::size_t>(x - ClassGrid::FirstColumn)] = static_cast<std::uint8_t>(profile);
  grid.deviations[static_cast<std::size_t>(x - ClassGrid::FirstColumn)] = RowsDifferent(classes, ProfileClasses(profile).data());
}

// Each shape column stops the piece when its bottom cell reaches the first
// solid cell from its top cell's start on (which, if it lies within the
// column's cells at the start, blocks the piece at once); the piece rests
// one row above the earliest stop.
int WellView::LandingRow(int column, Orientation o) const { return LandingRows(o)[static_cast<std::size_t>(column)]; }

// Sixteen columns side by side, in loops the compiler turns into vector
// operations.
WellView::Rows WellView::LandingRows(Orientation o) const {
  Rows blocked;
  blocked.fill(100);
  const ShapeColumns& shape = ShapeColumnTable[static_cast<std::size_t>(o - 1)];
  for (int i = 0; i < shape.count; ++i) {
    const ShapeColumn& c = shape.columns[static_cast<std::size_t>(i)];
    const std::int8_t* firstSolid = firstSolid_[static_cast<std::size_t>(1 + c.topStep)].data() + c.columnStep;
    for (std::size_t column = 0; column < blocked.size(); ++column)
      blocked[column] = std::min<std::int8_t>(blocked[column], static_cast<std::int8_t>(firstSolid[column] - c.bottomStep));
  }
  Rows rows;
  for (std::size_t column = 0; column < rows.size(); ++column)
    rows[column] = static_cast<std::int8_t>(blocked[column] >= 2 && blocked[column] <= 21 ? blocked[column] - 1 : NoRow);
  return rows;
}

}  // namespace briko
