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
// answer is the one a pattern-by-pattern search gives.
#include <array>
#include <cstdint>
#include <vector>

#include "board/catalogue.h"
#include "board/well.h"
#include "patterns/pattern_reach.h"
#include "patterns/pattern_record.h"
#include "patterns/well_view.h"

namespace briko {

class TreeIndex {
 public:
  // The patterns, all of this orientation, in list order.
  TreeIndex(Orientation o, const std::vector<ListedPattern>& patterns);

  Orientation orientation() const { return orientation_; }

  // The first pattern before `before` that agrees where the piece rests
  // (rows by column 1 to 10, NoRow where it cannot).
  IndexMatch FirstMatch(const std::array<std::int8_t, 11>& rows, const ClassGrid& grid, int before) const;

 private:
  struct IndexedPattern {
    const PatternRecord* record = nullptr;
    int index = 0;
    int firstShift = 0, lastShift = 0;
    int firstRow = 0, lastRow = 0;
  };
  // A branch: the Well classes its demand refuses (in the bits of
  // ClassGrid::Shown), the list place of the earliest pattern below it, and
  // what follows: the branches [first, first + count) demanding of pattern
  // column `column`, or with column 0 the patterns [first, first + count)
  // of leafMembers_, which have the same demands in every column and differ
  // only in where they can lie.
  struct Branch {
    std::uint64_t refused = 0;
    int firstIndex = 0;
    std::int32_t column = 0;
    std::uint32_t first = 0, count = 0;
  };
  struct Search;

  // Fills in what follows `branch`, whose patterns are `members`.
  void Build(std::size_t branch, std::vector<int>& members, std::size_t level);
  void Enter(const Branch& branch, Search& search) const;

  Orientation orientation_;
  std::vector<std::array<std::uint64_t, 11>> demands_;  // by list position and pattern column
  std::array<int, 10> levelColumns_{};                  // the pattern column of each level
  std::vector<IndexedPattern> patterns_;                // those that can agree somewhere, in list order
  std::vector<Branch> branches_;            // the first one leads to every pattern
  std::vector<std::uint32_t> leafMembers_;  // positions in patterns_
  std::array<bool, 11> reachesColumn_{};
};

}  // namespace briko
