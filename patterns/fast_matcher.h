#pragma once
// The placement choice of the game's matcher, made the same way in far less
// time. [indexed-matcher] Play mode and debug mode index their list once and
// choose every placement through the index: a list of tens of thousands of
// patterns tried one by one would take milliseconds a piece. The winner is the pattern earliest in the list that agrees at some
// column, at its earliest column in the search order; since agreement at a
// column depends only on the Well around the piece's resting position there,
// each (orientation, column) is searched on its own, through an index of
// that orientation's patterns: a bitset index for an orientation with few
// patterns, a tree for one with many. Each index first tells, from a single
// look-up, the earliest pattern that could agree at a resting position;
// only the positions where that comes before the best found so far are
// searched. The resting rows come from the columns' first solid cells
// instead of a scan. A test compares every decision with ChoosePlacement's
// over many random wells and lists.
#include <optional>
#include <vector>

#include "board/catalogue.h"
#include "board/well.h"
#include "patterns/matcher.h"
#include "patterns/pattern_record.h"
#include "patterns/bitset_index.h"
#include "patterns/surface_table.h"
#include "patterns/tree_index.h"
#include "patterns/well_view.h"

namespace briko {

struct IndexedPlacement {
  Placement placement;
  int patternIndex = -1;  // -1 for a straight drop
};

// Which index each orientation gets; the choice never changes a decision,
// only its speed.
enum class IndexKind { BySize, Bitsets, Trees };
// Where surface tables answer first: they make a long list's choices much
// quicker but take a few tenths of a second to build for the longest.
enum class SurfaceTables { None, ForTrees, Everywhere };

class PatternSet {
 public:
  // Reads the list from head along the next links; the records must stay
  // unchanged while the set is used.
  explicit PatternSet(const PatternRecord* head, IndexKind kind = IndexKind::BySize,
                      SurfaceTables tables = SurfaceTables::ForTrees);

  int Size() const { return size_; }
  // How many orientations have a surface table.
  int TableCount() const;

  // Above this many patterns of an orientation the tree is quicker: the
  // bitsets' words grow with the list, the branches a search visits do not.
  // (Measured: 1,665 patterns are quicker in bitsets, 6,500 in a tree.)
  static constexpr std::size_t MostForBitsets = 4000;
  // The largest surface table an orientation may have: 4 MB (the strong
  // list's largest has 168,100 entries).
  static constexpr std::size_t MostSurfaceEntries = std::size_t{1} << 20;

  // ChoosePlacement(head, o, well), with the same precondition and the same
  // change to the Well, plus the deciding pattern's place in the list.
  IndexedPlacement ChoosePlacement(Orientation o, Well& well) const {
    WellView view;  // reads the whole Well
    return ChoosePlacement(o, well, view);
  }
  // The same with a view of the Well kept from the caller's last choice,
  // brought up to date here: quicker through a game.
  IndexedPlacement ChoosePlacement(Orientation o, Well& well, WellView& view) const;

 private:
  // The choice for a set with surface tables or without: the one without
  // reads nothing it would not use.
  template <bool WithTables>
  IndexedPlacement Choose(Orientation o, Well& well, WellView& view) const;

  int size_ = 0;
  std::vector<const PatternRecord*> records_;  // by list place
  // Where a surface table covers most of an orientation's patterns: the
  // table, and an index of the others.
  struct Surface {
    SurfaceTable table;
    std::optional<BitsetIndex> restBitsets;
    std::optional<TreeIndex> restTree;
    // As the indexes' own, for a resting position the table can tell.
    int Earliest(int column, int row, const ClassGrid& grid, int tableFirst) const;
    int FirstAgreeing(int column, int row, const ClassGrid& grid, int before, int tableFirst) const;
  };
  // The indexes of the orientations that have patterns, by piece type.
  struct TypeIndexes {
    std::vector<BitsetIndex> bitsets;
    std::vector<TreeIndex> trees;
  };
  std::array<TypeIndexes, PieceTypeCount> byType_;
  std::vector<Surface> surfaces_;
  // By orientation, its place in surfaces_, or -1.
  std::array<std::int8_t, OrientationCount + 1> surfaceOf_;
  const Surface* SurfaceOf(Orientation o) const {
    return surfaceOf_[o] < 0 ? nullptr : &surfaces_[static_cast<std::size_t>(surfaceOf_[o])];
  }
};

}  // namespace briko
