#include "tools/patterns/fast_matcher.h"

#include <bit>
#include <cstring>

#include "board/movement.h"
#include "board/piece_cells.h"

namespace briko::workbench {

namespace {

constexpr int NoRow = 0;

void SetBit(std::array<std::uint64_t, 3>& words, int c, int r) {
  const int lane = r - 1;
  words[lane / 4] |= std::uint64_t{1} << (16 * (lane % 4) + c);
}

CompiledPattern Compile(const PatternRecord& record, int index) {
  CompiledPattern pattern;
  pattern.record = &record;
  pattern.index = index;
  pattern.orientation = record.orientation;
  int firstColumn = 11, lastColumn = 0, firstPatternRow = 11, lastPatternRow = 0;
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      const std::uint8_t code = record.Cell(c, r);
      if (code == CellAny) continue;
      firstColumn = std::min(firstColumn, c);
      lastColumn = std::max(lastColumn, c);
      firstPatternRow = std::min(firstPatternRow, r);
      lastPatternRow = std::max(lastPatternRow, r);
      switch (code) {
        case CellPiece: break;  // agrees with anything inside the range
        case CellEmpty: SetBit(pattern.needEmpty, c, r); break;
        case CellBlock: SetBit(pattern.needBlock, c, r); break;
        case CellWall: SetBit(pattern.needWall, c, r); break;
        case CellSolid: SetBit(pattern.needSolid, c, r); break;
        default: pattern.canFit = false; break;
      }
    }
  }
  if (lastColumn == 0) {
    // Only CellAny: the pattern fits wherever its piece comes to rest.
    pattern.firstShift = -100;
    pattern.lastShift = 100;
    pattern.firstRow = 1;
    pattern.lastRow = 20;
    return pattern;
  }
  // Pattern column c lies over Well column shift + c, pattern row r over
  // Well row landingRow + r - 4; the range is columns 0 to 11, rows 0 to 21.
  pattern.firstShift = -firstColumn;
  pattern.lastShift = 11 - lastColumn;
  pattern.firstRow = 4 - firstPatternRow;
  pattern.lastRow = 25 - lastPatternRow;
  return pattern;
}

// The Well of one choice as bit planes.
struct WellPlanes {
  static constexpr int Pad = 4;  // plane rows from -4, so that reads of four rows stay inside
  // Bit x (column 0 to 11) of row y, for the examined range; zero elsewhere.
  std::array<std::uint16_t, 40> empty{}, block{}, wall{};
  // Bit y set when Well cell (x, y) is neither CellEmpty nor CellPiece, for
  // columns 0 to 13 (every column a piece in columns 1 to 10 can reach).
  std::array<std::uint32_t, 14> solid{};

  explicit WellPlanes(const Well& well) {
    for (int x = 0; x <= 13; ++x) {
      std::uint32_t column = ~std::uint32_t{0} << 25;  // below the margin: never passed
      for (int y = 0; y <= 24; ++y) {
        const std::uint8_t code = well(x, y);
        if (code != CellEmpty && code != CellPiece) column |= std::uint32_t{1} << y;
        if (x > 11 || y > 21) continue;
        const auto bit = static_cast<std::uint16_t>(1u << x);
        if (code == CellEmpty) empty[y + Pad] |= bit;
        if (code == CellBlock) block[y + Pad] |= bit;
        if (code == CellWall) wall[y + Pad] |= bit;
      }
      solid[x] = column;
    }
  }

  static std::uint64_t FourRows(const std::array<std::uint16_t, 40>& plane, int firstRow) {
    std::uint64_t rows;
    std::memcpy(&rows, &plane[firstRow + Pad], sizeof rows);
    return rows;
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

std::uint64_t Shifted(std::uint64_t mask, int shift) { return shift >= 0 ? mask << shift : mask >> -shift; }

bool FitsAt(const CompiledPattern& pattern, int shift, int landingRow, const WellPlanes& planes) {
  if (shift < pattern.firstShift || shift > pattern.lastShift) return false;
  if (landingRow < pattern.firstRow || landingRow > pattern.lastRow) return false;
  for (int w = 0; w < 3; ++w) {
    const int firstRow = landingRow - 3 + 4 * w;
    const std::uint64_t block = WellPlanes::FourRows(planes.block, firstRow);
    const std::uint64_t wall = WellPlanes::FourRows(planes.wall, firstRow);
    const std::uint64_t wrong = (Shifted(pattern.needEmpty[w], shift) & ~WellPlanes::FourRows(planes.empty, firstRow)) |
                                (Shifted(pattern.needBlock[w], shift) & ~block) |
                                (Shifted(pattern.needWall[w], shift) & ~wall) |
                                (Shifted(pattern.needSolid[w], shift) & ~(block | wall));
    if (wrong != 0) return false;
  }
  return true;
}

}  // namespace

PatternSet::PatternSet(const PatternRecord* head) {
  for (const PatternRecord* record = head; record != nullptr; record = record->next, ++size_) {
    if (!KnownOrientation(record->orientation)) continue;  // the matcher passes over these
    byType_[TypeOf(record->orientation) - 1].push_back(Compile(*record, size_));
  }
}

IndexedPlacement PatternSet::ChoosePlacement(Orientation o, Well& well) const {
  const WellPlanes planes(well);
  // Landing rows by orientation and column 1 to 10, worked out on first use.
  std::array<std::array<std::int8_t, 11>, OrientationCount> landing;
  std::array<bool, OrientationCount> known{};
  const auto landingRow = [&](Orientation orientation, int column) {
    if (!known[orientation - 1]) {
      for (int a = 1; a <= 10; ++a)
        landing[orientation - 1][a] = static_cast<std::int8_t>(planes.LandingRow(a, orientation));
      known[orientation - 1] = true;
    }
    return landing[orientation - 1][column];
  };

  for (const CompiledPattern& pattern : byType_[TypeOf(o) - 1]) {
    if (!pattern.canFit) continue;
    const Orientation p = pattern.orientation;
    const int spawn = SpawnColumn(p);
    const int offset = ColumnOffsetOf(p);
    // The entry column first, then the others from left to right.
    for (int step = 0; step <= 10; ++step) {
      const int column = step == 0 ? spawn : step;
      if (step == spawn) continue;
      const int row = landingRow(p, column);
      if (row == NoRow || !FitsAt(pattern, column - offset - 4, row, planes)) continue;
      ErasePiece(SpawnColumn(o), 1, o, well);
      return {{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), p, pattern.record},
              pattern.index};
    }
  }
  // The straight drop: the entered piece is free at row 1, so it rests
  // where a drop from there stops.
  const int column = SpawnColumn(o);
  return {{static_cast<std::int16_t>(column), static_cast<std::int16_t>(landingRow(o, column)), o, nullptr}, -1};
}

}  // namespace briko::workbench
