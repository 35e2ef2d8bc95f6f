#pragma once
// The first pattern of an orientation that agrees at a resting position,
// read from a table where the Well columns under the patterns hold no
// overhang. Such a column is one of few profiles (its surface row, the
// wall, or outside the examined range), so for each group of one or two
// pattern columns the profiles under it and the resting row tell which of
// the group's demands it meets; the groups' answers index a table that
// holds, for every combination, the first pattern whose demands are all
// met. That is the answer a pattern-by-pattern search gives, since a
// covered pattern states cells only in the table's columns and its piece
// cells lie on the piece, inside the playfield. Where a column differs
// from its profile in a row some pattern states, the table cannot tell.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/catalogue.h"
#include "patterns/pattern_reach.h"
#include "patterns/well_view.h"

namespace briko {

class SurfaceTable {
 public:
  // Covers what it can of the patterns (all of this orientation, in list
  // order) and adds the others to `rest`, in list order. Nothing when the
  // table would grow past mostEntries.
  static std::optional<SurfaceTable> Of(Orientation o, const std::vector<ListedPattern>& patterns,
                                        std::vector<ListedPattern>& rest, std::size_t mostEntries);

  static constexpr int Unknown = -1;
  // The list place of the first covered pattern that agrees when the piece
  // rests at (column, row), NoPattern when none does, Unknown when the
  // table cannot tell.
  int First(int column, int row, const ClassGrid& grid) const { return First(PlaceOf(column, row, grid)); }

  // The same in two steps, so that a caller can ask for the table's
  // entries before it reads them.
  struct Place {
    std::size_t at = 0;
    bool known = false;
  };
  Place PlaceOf(int column, int row, const ClassGrid& grid) const {
    const int shift = ShiftOf(column, orientation_) - ClassGrid::FirstColumn;
    const std::size_t rowAt = static_cast<std::size_t>(row - 1);
    std::size_t at = 0;
    std::uint32_t deviating = 0;
    for (const Group& group : groups_) {
      const auto x = static_cast<std::size_t>(shift + group.columns[0]);
      std::size_t state = states_[group.columnStates[0] + grid.profile[x] * RowsTold + rowAt];
      deviating |= (grid.deviations[x] >> (row + 1)) & group.rows[0];
      if (group.width == 2) {
        const auto y = static_cast<std::size_t>(shift + group.columns[1]);
        state = states_[group.pairStates + state * group.secondStates +
                        states_[group.columnStates[1] + grid.profile[y] * RowsTold + rowAt]];
        deviating |= (grid.deviations[y] >> (row + 1)) & group.rows[1];
      }
      at += state * group.stride;
    }
    return {at, deviating == 0};
  }
  void Prefetch(const Place& place) const { __builtin_prefetch(&table_[place.at]); }
  int First(const Place& place) const { return place.known ? table_[place.at] : Unknown; }

  std::size_t Entries() const { return table_.size(); }

 private:
  static constexpr std::size_t RowsTold = 20;  // resting rows 1 to 20
  // One or two pattern columns and the rows its patterns state in each
  // (bit r - 1). Where in states_ each column's state lies, by profile and
  // row; for two, where the group's state lies by the columns' states; and
  // the group's stride in the table index.
  struct Group {
    int width = 1;
    std::array<int, 2> columns{};
    std::array<std::uint32_t, 2> rows{};
    std::array<std::size_t, 2> columnStates{};
    std::size_t pairStates = 0, secondStates = 0;
    std::size_t stride = 1;
  };
  struct Builder;

  explicit SurfaceTable(Orientation o) : orientation_(o) {}

  Orientation orientation_;
  std::vector<Group> groups_;
  std::vector<std::uint8_t> states_;
  std::vector<std::int32_t> table_;
};

}  // namespace briko
