#include "tools/patterns/fast_matcher.h"

#include <bit>
#include <cstring>

#include "board/movement.h"
#include "board/piece_cells.h"

namespace briko::workbench {

namespace {

constexpr int NoRow = 0;

// The orientations of a type are numbered one after another.
constexpr Orientation FirstOrientationOf(PieceType type) {
  Orientation o = 1;
  while (TypeOf(o) != type) ++o;
  return o;
}

void SetBit(std::array<std::uint64_t, 3>& words, int c, int r) {
  const int lane = r - 1;
  words[lane / 4] |= std::uint64_t{1} << (16 * (lane % 4) + c);
}

void ListColumns(CompiledPattern& pattern);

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
    ListColumns(pattern);
    return pattern;
  }
  // Pattern column c lies over Well column shift + c, pattern row r over
  // Well row landingRow + r - 4; the range is columns 0 to 11, rows 0 to 21.
  pattern.firstShift = -firstColumn;
  pattern.lastShift = 11 - lastColumn;
  pattern.firstRow = 4 - firstPatternRow;
  pattern.lastRow = 25 - lastPatternRow;
  ListColumns(pattern);
  return pattern;
}

void ListColumns(CompiledPattern& pattern) {
  const int spawn = SpawnColumn(pattern.orientation);
  const int offset = ColumnOffsetOf(pattern.orientation);
  for (int step = 0; step <= 10; ++step) {
    const int column = step == 0 ? spawn : step;
    if (step == spawn) continue;
    const int shift = column - offset - 4;
    if (shift >= pattern.firstShift && shift <= pattern.lastShift)
      pattern.columns[static_cast<std::size_t>(pattern.columnCount++)] = static_cast<std::int8_t>(column);
  }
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
      if (x > 11) continue;
      for (int y = 0; y <= 21; ++y) {
        empty[y + Pad] |= static_cast<std::uint16_t>((column[y] == CellEmpty) << x);
        block[y + Pad] |= static_cast<std::uint16_t>((column[y] == CellBlock) << x);
        wall[y + Pad] |= static_cast<std::uint16_t>((column[y] == CellWall) << x);
      }
    }
  }

  // Bit i set when byte i of the eight equals the code.
  static std::uint32_t BytesEqual(std::uint64_t eight, std::uint8_t code) {
    constexpr std::uint64_t Low = 0x7f7f7f7f7f7f7f7fULL;
    const std::uint64_t x = eight ^ (0x0101010101010101ULL * code);
    const std::uint64_t zeroBytes = ~(((x & Low) + Low) | x) & ~Low;
    return static_cast<std::uint32_t>(((zeroBytes >> 7) * 0x0102040810204080ULL) >> 56);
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

// The Well under a pattern laid at one position, in the pattern's own bits:
// for each condition, the cells where the Well does not meet it. A right
// shift brings bits of the next row's lane into the top of a lane, but only
// above column 11 - shift, where no condition of a pattern that fits the
// range lies.
struct Window {
  std::array<std::uint64_t, 3> notEmpty, notBlock, notWall, notSolid;
};

std::uint64_t Shifted(std::uint64_t rows, int shift) { return shift >= 0 ? rows >> shift : rows << -shift; }

Window WindowAt(int shift, int landingRow, const WellPlanes& planes) {
  Window window;
  for (int w = 0; w < 3; ++w) {
    const int firstRow = landingRow - 3 + 4 * w;
    const std::uint64_t empty = Shifted(WellPlanes::FourRows(planes.empty, firstRow), shift);
    const std::uint64_t block = Shifted(WellPlanes::FourRows(planes.block, firstRow), shift);
    const std::uint64_t wall = Shifted(WellPlanes::FourRows(planes.wall, firstRow), shift);
    window.notEmpty[w] = ~empty;
    window.notBlock[w] = ~block;
    window.notWall[w] = ~wall;
    window.notSolid[w] = ~(block | wall);
  }
  return window;
}

bool Agrees(const CompiledPattern& pattern, const Window& window) {
  // The rows from just under the piece down are the likeliest to disagree.
  for (const int w : {1, 0, 2}) {
    const std::uint64_t wrong = (pattern.needEmpty[w] & window.notEmpty[w]) |
                                (pattern.needBlock[w] & window.notBlock[w]) |
                                (pattern.needWall[w] & window.notWall[w]) |
                                (pattern.needSolid[w] & window.notSolid[w]);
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
  const PieceType type = TypeOf(o);
  const Orientation firstOfType = FirstOrientationOf(type);
  // Landing rows by orientation of the type and column 1 to 10, and the
  // windows there, each worked out on first use.
  std::array<std::array<std::int8_t, 11>, 4> landing{};
  for (Orientation p = firstOfType; p <= OrientationCount && TypeOf(p) == type; ++p)
    for (int column = 1; column <= 10; ++column)
      landing[p - firstOfType][column] = static_cast<std::int8_t>(planes.LandingRow(column, p));
  std::array<std::array<Window, 11>, 4> windows;
  std::array<std::array<bool, 11>, 4> windowKnown{};

  for (const CompiledPattern& pattern : byType_[type - 1]) {
    if (!pattern.canFit) continue;
    const Orientation p = pattern.orientation;
    const int within = p - firstOfType;
    const int offset = ColumnOffsetOf(p);
    for (int i = 0; i < pattern.columnCount; ++i) {
      const int column = pattern.columns[static_cast<std::size_t>(i)];
      const int row = landing[within][column];
      if (row == NoRow || row < pattern.firstRow || row > pattern.lastRow) continue;
      if (!windowKnown[within][column]) {
        windows[within][column] = WindowAt(column - offset - 4, row, planes);
        windowKnown[within][column] = true;
      }
      if (!Agrees(pattern, windows[within][column])) continue;
      ErasePiece(SpawnColumn(o), 1, o, well);
      return {{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), p, pattern.record},
              pattern.index};
    }
  }
  // The straight drop: the entered piece is free at row 1, so it rests
  // where a drop from there stops.
  const int column = SpawnColumn(o);
  return {{static_cast<std::int16_t>(column), static_cast<std::int16_t>(landing[o - firstOfType][column]), o, nullptr},
          -1};
}

}  // namespace briko::workbench
