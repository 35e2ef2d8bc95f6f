#pragma once
// The patterns of one orientation, indexed by bitsets so that the first one
// (in list order) that agrees with the Well at a resting position is found
// without trying them all; the index for short lists, where a few ANDs of
// words cost less than following a tree. Up to MaxKeys key cells of the
// pattern grid, chosen where the patterns state the most, sort the Well cell
// under each into one of four classes; for each group of three key cells
// and each combination of their classes a bitset marks the patterns that
// agree with it there. The AND of the groups' bitsets and of the column's
// bitset (the patterns whose cells all stay inside the examined range
// there) leaves only patterns that agree at every key cell, which are then
// checked in list order at their other cells, if they have any outside the
// keys. So the answer is the one a pattern-by-pattern search gives. A lead
// table over the first keys tells where the search begins.
#include <array>
#include <cstdint>
#include <vector>

#include "board/catalogue.h"
#include "patterns/key_cells.h"
#include "patterns/lead_table.h"
#include "patterns/pattern_reach.h"
#include "patterns/pattern_record.h"
#include "patterns/well_view.h"

namespace briko {

class BitsetIndex {
 public:
  // The patterns, all of this orientation, in list order.
  BitsetIndex(Orientation o, const std::vector<ListedPattern>& patterns);

  Orientation orientation() const { return orientation_; }
  bool Reaches(int column) const { return reachesColumn_[static_cast<std::size_t>(column)]; }

  // No pattern placed before this in the list agrees when the piece rests
  // at (column, row); NoPattern when none can. Any row from NoRow to 20
  // may be asked, so that a caller need not branch first.
  int Earliest(int column, int row, const ClassGrid& grid) const {
    const int lead = lead_.Lead(column, ClassesUnder(grid, column, row, orientation_));
    return lead == NoLead ? NoPattern : listPlaces_[static_cast<std::size_t>(lead)];
  }
  // The list place of the first pattern before `before` that agrees there;
  // -1 if none does.
  int FirstAgreeing(int column, int row, const ClassGrid& grid, int before) const;

 private:
  using Word = std::uint64_t;
  static constexpr int MaxKeys = 24;
  static constexpr int KeysPerGroup = 3;
  static constexpr int Combinations = 1 << (2 * KeysPerGroup);
  static constexpr int MostGroups = MaxKeys / KeysPerGroup;
  static constexpr int NoLead = LeadTable<std::uint16_t>::None;
  static constexpr std::size_t MostLead = NoLead - 1;
  struct KeyGroup {
    std::array<KeyCell, KeysPerGroup> cells;
  };
  // A pattern cell that still needs a look at the Well: where it lies from
  // the cell under pattern cell (0, 0), and the classes it agrees with.
  struct CellCheck {
    std::int16_t offset = 0;
    std::uint8_t agreeing = 0;  // bit per WellClass
  };
  struct IndexedPattern {
    int index = 0;
    int firstRow = 0, lastRow = 0;
    std::uint32_t firstCheck = 0, checkCount = 0;  // its cells in checks_
  };

  int Combination(int group, const std::uint8_t* classes) const {
    const auto& offsets = offsets_[static_cast<std::size_t>(group)];
    return classes[offsets[0]] | classes[offsets[1]] << 2 | classes[offsets[2]] << 4;
  }
  void AddPattern(const ListedPattern& pattern, const PatternReach& reach, int position);
  Word* Mask(std::vector<Word>& masks, int set) const { return &masks[static_cast<std::size_t>(set * words_)]; }
  const Word* Mask(const std::vector<Word>& masks, int set) const {
    return &masks[static_cast<std::size_t>(set * words_)];
  }
  bool OtherCellsAgree(const IndexedPattern& pattern, const std::uint8_t* classes) const;

  Orientation orientation_;
  int words_ = 0;
  std::vector<IndexedPattern> patterns_;  // those that can agree somewhere, in list order
  std::vector<int> listPlaces_;           // of patterns_, side by side for the look-ups
  std::vector<CellCheck> checks_;
  std::vector<KeyCell> keys_;
  std::vector<KeyGroup> groups_;
  // Where each group's keys lie in the ClassGrid from pattern cell (0, 0).
  std::array<std::array<std::int16_t, KeysPerGroup>, MostGroups> offsets_{};
  std::vector<Word> columnMasks_;  // by column 0 to 10
  std::array<bool, 11> reachesColumn_{};
  std::vector<Word> groupMasks_;   // by group and combination of classes
  // Positions in patterns_ (MostLead for any past it).
  LeadTable<std::uint16_t> lead_;
};

}  // namespace briko
