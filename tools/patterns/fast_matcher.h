#pragma once
// The placement choice of the game's matcher, made the same way in far less
// time: each pattern becomes bit masks of its conditions, the Well becomes
// bit planes once per piece, and the one row a column can give (where the
// piece comes to rest) comes from column heights instead of a scan. Every
// decision equals ChoosePlacement's over the same list; a test compares the
// two over many random wells and lists.
#include <array>
#include <cstdint>
#include <vector>

#include "board/catalogue.h"
#include "board/well.h"
#include "patterns/matcher.h"
#include "patterns/pattern_record.h"

namespace briko::workbench {

// One pattern's conditions. Bit c (pattern column c, 1 to 10) of 16-bit lane
// j of word w stands for pattern row 4w + j + 1.
struct CompiledPattern {
  const PatternRecord* record = nullptr;
  int index = 0;  // its place in the list, from 0
  Orientation orientation = 0;
  bool canFit = true;  // false when a cell code agrees with nothing
  std::array<std::uint64_t, 3> needEmpty{}, needBlock{}, needWall{}, needSolid{};
  // Where every cell other than CellAny stays inside the examined range:
  // shifts of the pattern columns and landing rows.
  int firstShift = 0, lastShift = 0;
  int firstRow = 0, lastRow = 0;
  // The columns to try, in the matcher's order (the entry column first,
  // then the others from left to right), left out those where some cell
  // would lie outside the range whatever the row.
  std::array<std::int8_t, 10> columns{};
  int columnCount = 0;
};

struct IndexedPlacement {
  Placement placement;
  int patternIndex = -1;  // -1 for a straight drop
};

class PatternSet {
 public:
  // Reads the list from head along the next links; the records must stay
  // unchanged while the set is used.
  explicit PatternSet(const PatternRecord* head);

  int Size() const { return size_; }

  // ChoosePlacement(head, o, well), with the same precondition and the same
  // change to the Well, plus the deciding pattern's place in the list.
  IndexedPlacement ChoosePlacement(Orientation o, Well& well) const;

 private:
  int size_ = 0;
  // The patterns of each piece type, in list order.
  std::array<std::vector<CompiledPattern>, PieceTypeCount> byType_;
};

}  // namespace briko::workbench
