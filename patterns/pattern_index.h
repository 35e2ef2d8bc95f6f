#pragma once
// The patterns of one orientation, indexed so that the first one (in list
// order) that agrees with the Well at a resting position is found without
// trying them all. A pattern column's demand is, for each of its ten rows,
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
#include "patterns/pattern_record.h"
#include "patterns/well_view.h"

namespace briko {

struct ListedPattern {
  const PatternRecord* record;
  int index;  // its place in the list, from 0
};

// Where a pattern can lie: pattern column c over Well column shift + c and
// pattern row r over Well row landingRow + r - 4, with every cell other than
// CellAny inside columns 0 to 11 and rows 0 to 21.
struct PatternReach {
  bool canAgree = true;  // false when a cell code agrees with nothing
  int firstShift = -100, lastShift = 100;
  int firstRow = 1, lastRow = 20;
};
PatternReach ReachOf(const PatternRecord& record);

struct IndexedPattern {
  const PatternRecord* record = nullptr;
  int index = 0;
  int firstShift = 0, lastShift = 0;
  int firstRow = 0, lastRow = 0;
};

class OrientationIndex {
 public:
  // The patterns, all of this orientation, in list order.
  OrientationIndex(Orientation o, const std::vector<ListedPattern>& patterns);

  Orientation orientation() const { return orientation_; }

  // The pattern placed earliest in the list, and before `before`, that
  // agrees with the Well at one of the columns where the piece comes to
  // rest (rows by column 1 to 10, NoRow where it cannot), at the first
  // such column in the search order; pattern nullptr if none does.
  struct Match {
    const IndexedPattern* pattern = nullptr;
    int column = 0, row = 0;
  };
  Match FirstMatch(const std::array<std::int8_t, 11>& rows, const ClassGrid& grid, int before) const;

 private:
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
