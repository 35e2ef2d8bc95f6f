#include "tools/patterns/fast_matcher.h"

#include <bit>
#include <cstring>

#include "board/movement.h"
#include "board/piece_cells.h"

namespace briko::workbench {

namespace {

constexpr int NoRow = 0;

// For each column a piece in columns 1 to 10 can reach (0 to 13), bit y set
// when Well cell (x, y) is neither CellEmpty nor CellPiece.
struct SolidColumns {
  std::array<std::uint32_t, 14> solid{};

  explicit SolidColumns(const Well& well) {
    for (int x = 0; x <= 13; ++x) {
      const std::uint8_t* column = &well.cells[static_cast<std::size_t>(Well::Index(x, 0))];
      // Rows 0 to 31 eight at a time (the reads past row 24 land in the next
      // column, which the array still holds); rows from 25 on count as solid.
      std::uint32_t free = 0;
      for (int y = 0; y < 32; y += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, column + y, sizeof eight);
        free |= (BytesEqual(eight, CellEmpty) | BytesEqual(eight, CellPiece)) << y;
      }
      solid[x] = ~free | ~std::uint32_t{0} << 25;
    }
  }

  // Bit i set when byte i of the eight equals the code.
  static std::uint32_t BytesEqual(std::uint64_t eight, std::uint8_t code) {
    constexpr std::uint64_t Low = 0x7f7f7f7f7f7f7f7fULL;
    const std::uint64_t x = eight ^ (0x0101010101010101ULL * code);
    const std::uint64_t zeroBytes = ~(((x & Low) + Low) | x) & ~Low;
    return static_cast<std::uint32_t>(((zeroBytes >> 7) * 0x0102040810204080ULL) >> 56);
  }

  // The first row from `from` on at which column x is not free.
  int FirstSolidFrom(int x, int from) const { return std::countr_zero(solid[x] >> from) + from; }

  // The row where the piece comes to rest after a straight drop from row 1
  // in this column, or NoRow when it is blocked already at row 1. Each cell
  // is blocked first at the row that brings it onto the first solid cell
  // below its own start; the piece stops one row above the earliest of them.
  // (Every shape column is one unbroken run of cells, so the cell that
  // blocks first is a bottom cell and the piece rests there.)
  int LandingRow(int column, Orientation o) const {
    int blocked = 100;
    for (const CellStep cell : PieceCells(o))
      blocked = std::min(blocked, FirstSolidFrom(column + cell.columnStep, 1 + cell.rowStep) - cell.rowStep);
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
  const ClassGrid grid(well);
  IndexedPlacement best;
  int bestIndex = size_;
  for (const OrientationIndex& index : byType_[TypeOf(o) - 1]) {
    const Orientation p = index.orientation();
    const int spawn = SpawnColumn(p);
    // The search order: the entry column, then the others from left to
    // right. A later column wins only with a pattern earlier in the list.
    for (int step = 0; step <= 10; ++step) {
      const int column = step == 0 ? spawn : step;
      if (step == spawn) continue;
      const int row = columns.LandingRow(column, p);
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
