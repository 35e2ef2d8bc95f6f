#include "tools/patterns/fast_matcher.h"

#include <bit>
#include <cstring>

#include "board/movement.h"
#include "board/piece_cells.h"

namespace briko::workbench {

namespace {

constexpr int NoRow = 0;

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

// For each column a piece in columns 1 to 10 can reach (0 to 13), bit y set
// when Well cell (x, y) is neither CellEmpty nor CellPiece.
struct SolidColumns {
  std::array<std::uint32_t, 14> solid{};

  explicit SolidColumns(const Well& well) {
    static_assert((CellEmpty & ~2) == 0 && (CellPiece & ~2) == 0, "the free codes differ only in bit 1");
    constexpr std::uint64_t Low = 0x7f7f7f7f7f7f7f7fULL;
    constexpr std::uint64_t NotBit1 = 0xfdfdfdfdfdfdfdfdULL;
    for (int x = 0; x <= 13; ++x) {
      const std::uint8_t* column = &well.cells[static_cast<std::size_t>(Well::Index(x, 0))];
      // Rows 0 to 31 eight at a time (the reads past row 24 land in the next
      // column, which the array still holds); rows from 25 on count as solid.
      std::uint32_t free = 0;
      for (int y = 0; y < 32; y += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, column + y, sizeof eight);
        // A byte is free when nothing but bit 1 is set in it.
        const std::uint64_t rest = eight & NotBit1;
        const std::uint64_t zeroBytes = ~(((rest & Low) + Low) | rest) & ~Low;
        free |= static_cast<std::uint32_t>(((zeroBytes >> 7) * 0x0102040810204080ULL) >> 56) << y;
      }
      solid[x] = ~free | ~std::uint32_t{0} << 25;
    }
  }

  // The first row from `from` on at which column x is not free.
  int FirstSolidFrom(int x, int from) const { return std::countr_zero(solid[x] >> from) + from; }

  // The row where the piece comes to rest after a straight drop from row 1
  // in this column, or NoRow when it is blocked already at row 1. Each shape
  // column stops the piece when its bottom cell reaches the first solid cell
  // from its top cell's start on (which, if it lies within the column's
  // cells at the start, blocks the piece at once); the piece rests one row
  // above the earliest stop.
  int LandingRow(int column, Orientation o) const {
    int blocked = 100;
    const ShapeColumns& shape = ShapeColumnTable[static_cast<std::size_t>(o - 1)];
    for (int i = 0; i < shape.count; ++i) {
      const ShapeColumn& c = shape.columns[static_cast<std::size_t>(i)];
      blocked = std::min(blocked, FirstSolidFrom(column + c.columnStep, 1 + c.topStep) - c.bottomStep);
    }
    return blocked >= 2 && blocked <= 21 ? blocked - 1 : NoRow;
  }
};

}  // namespace

PatternSet::PatternSet(const PatternRecord* head) {
  std::array<std::vector<ListedPattern>, OrientationCount + 1> byOrientation;
  for (const PatternRecord* record = head; record != nullptr; record = record->next, ++size_)
    if (KnownOrientation(record->orientation))  // the matcher passes over the others
      byOrientation[record->orientation].push_back({record, size_});
  for (Orientation o = 1; o <= OrientationCount; ++o)
    if (!byOrientation[o].empty()) byType_[TypeOf(o) - 1].emplace_back(o, byOrientation[o]);
}

IndexedPlacement PatternSet::ChoosePlacement(Orientation o, Well& well) const {
  const SolidColumns columns(well);
  const std::vector<OrientationIndex>& indexes = byType_[TypeOf(o) - 1];
  // The resting rows by orientation (as in indexes) and column.
  std::array<std::array<std::int8_t, 11>, 4> rows{};
  int highestRow = 21;
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    for (int column = 1; column <= 10; ++column) {
      const int row = columns.LandingRow(column, indexes[i].orientation());
      rows[i][column] = static_cast<std::int8_t>(row);
      if (row != NoRow) highestRow = std::min(highestRow, row);
    }
  }
  // No pattern looks more than three rows above the top of its piece.
  const ClassGrid grid(well, highestRow - 3);
  IndexedPlacement best;
  int bestIndex = size_;
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    const OrientationIndex& index = indexes[i];
    const Orientation p = index.orientation();
    const int spawn = SpawnColumn(p);
    // The search order: the entry column, then the others from left to
    // right. A later column wins only with a pattern earlier in the list.
    for (int step = 0; step <= 10; ++step) {
      const int column = step == 0 ? spawn : step;
      if (step == spawn) continue;
      const int row = rows[i][column];
      if (row == NoRow) continue;
      if (const IndexedPattern* found = index.FirstAgreeing(column, row, grid, bestIndex)) {
        bestIndex = found->index;
        best = {{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), p, found->record}, found->index};
      }
    }
  }
  if (best.patternIndex >= 0) {
    ErasePiece(SpawnColumn(o), 1, o, well);
    return best;
  }
  // The straight drop: the entered piece is free at row 1, so it rests
  // where a drop from there stops.
  const int column = SpawnColumn(o);
  return {{static_cast<std::int16_t>(column), static_cast<std::int16_t>(columns.LandingRow(column, o)), o, nullptr},
          -1};
}

}  // namespace briko::workbench
