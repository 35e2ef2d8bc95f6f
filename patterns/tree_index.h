#pragma once
// The patterns of one orientation, indexed as a tree so that the first one
// (in list order) that agrees with the Well at a resting position is found
// without trying them all; the index for long lists. A pattern column's demand is, for each of its ten rows,
// the Well classes its cell lets through; the patterns form a tree, one
// level per pattern column (the columns most patterns state first), each
// branch one demand of that column. The search follows only the branches
// whose demand the Well meets, in the order of the earliest pattern below
// them, and leaves every branch whose earliest pattern comes after the best
// found so far. So it visits a handful of branches even when the list holds
// hundreds of thousands of situations that exclude one another, and the
// answer is the one a pattern-by-pattern search gives. A lead table tells
// the matcher where no search is needed.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "board/catalogue.h"
#include "board/well.h"
#include "patterns/lead_table.h"
#include "patterns/pattern_reach.h"
#include "patterns/pattern_record.h"
#include "patterns/well_view.h"

namespace briko {

class TreeIndex {
 public:
  // The patterns, all of this orientation, in list order.
  TreeIndex(Orientation o, const std::vector<ListedPattern>& patterns);

  Orientation orientation() const { return orientation_; }
  bool Reaches(int column) const { return reachesColumn_[static_cast<std::size_t>(column)]; }

  // No pattern placed before this in the list agrees when the piece rests
  // at (column, row); NoPattern when none can.
  int Earliest(int column, int row, const ClassGrid& grid) const;
  // The list place of the first pattern before `before` that agrees there;
  // -1 if none does.
  int FirstAgreeing(int column, int row, const ClassGrid& grid, int before) const;

 private:
  // Where a pattern can lie, in four bytes.
  struct Reach {
    std::int8_t firstShift = 0, lastShift = 0;
    std::int8_t firstRow = 0, lastRow = 0;
    bool Holds(int shift, int row) const {
      return shift >= firstShift && shift <= lastShift && row >= firstRow && row <= lastRow;
    }
    // In one word, for a leaf that holds it.
    std::uint32_t Packed() const {
      const auto byte = [](std::int8_t x, int at) { return std::uint32_t{static_cast<std::uint8_t>(x)} << at; };
      return byte(firstShift, 0) | byte(lastShift, 8) | byte(firstRow, 16) | byte(lastRow, 24);
    }
    static Reach Unpacked(std::uint32_t word) {
      const auto byte = [&](int at) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(word >> at)); };
      return {byte(0), byte(8), byte(16), byte(24)};
    }
  };
  static_assert(sizeof(Reach) == 4);
  struct IndexedPattern {
    int index = 0;  // its list place
    Reach reach;
  };
  // A branch, packed into 16 bytes since a search is bound by the memory it
  // reads: the Well classes its demand refuses (in the bits of
  // ClassGrid::Shown), whether it is the last of its siblings, whether it is
  // a leaf, the list place of the earliest pattern below it, and what
  // follows. A branch leads to branches that demand of one pattern column;
  // a leaf to patterns that have the same demands in every column and differ
  // only in where they can lie. A leaf of one pattern, as nearly every leaf
  // of a learned list is, holds its reach itself; a longer one holds where
  // its patterns begin in leafPatterns_ and how many there are. Siblings,
  // and the patterns of a leaf, lie side by side.
  struct Branch {
    std::uint64_t bits = 0;
    std::int32_t firstIndex = 0;
    std::uint32_t first = 0;  // the first branch below, the first leaf pattern, or the reach

    static constexpr std::uint64_t LastBit = std::uint64_t{1} << 40, LeafBit = std::uint64_t{1} << 41;
    static constexpr int ValueShift = 42;  // the column of a branch, the pattern count of a leaf (0: one, held here)
    std::uint64_t Refused() const { return bits & ClassGrid::TenRows; }
    bool Last() const { return (bits & LastBit) != 0; }
    bool Leaf() const { return (bits & LeafBit) != 0; }
    std::uint32_t Value() const { return static_cast<std::uint32_t>(bits >> ValueShift); }
  };
  static_assert(sizeof(Branch) == 16);
  struct Search;

  // What each pattern column demands, by column and then pattern: a level's
  // demands lie side by side.
  using Demands = std::array<std::vector<std::uint64_t>, 11>;
  // Fills in what follows `branch`, whose patterns are `members` (positions
  // in `patterns`, in list order, which `demands` describe column by
  // column); reorders them.
  void Build(std::size_t branch, std::span<int> members, std::size_t level,
             const std::vector<IndexedPattern>& patterns, const Demands& demands);
  void Enter(const Branch& branch, Search& search) const;

  Orientation orientation_;
  std::array<int, 10> levelColumns_{};       // the pattern column of each level
  std::vector<Branch> branches_;             // the first one leads to every pattern
  std::vector<IndexedPattern> leafPatterns_;  // those of leaves of more than one, leaf by leaf
  std::array<bool, 11> reachesColumn_{};
  LeadTable<std::uint16_t> lead_;  // list places, shifted right by leadShift_
  int leadShift_ = 0;
};

}  // namespace briko
