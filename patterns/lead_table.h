#pragma once
// Where an index's search for the first agreeing pattern can begin, from
// the classes under a few key cells alone: by column and combination of
// those classes, the first pattern (in list order) that can lie in that
// column and agrees at the keys. So one look-up tells the matcher that no
// pattern before it agrees where the piece rests, and most resting
// positions cannot beat the winner found so far. Columns where the same
// patterns can lie share one table, which keeps the tables a game reads
// few enough to stay in the cache.
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "board/catalogue.h"
#include "patterns/key_cells.h"
#include "patterns/pattern_reach.h"
#include "patterns/pattern_record.h"
#include "patterns/well_view.h"

namespace briko {

template <typename Entry>
class LeadTable {
 public:
  static constexpr std::size_t KeyCount = 6;
  static constexpr int Combinations = 1 << (2 * KeyCount);
  static constexpr Entry None = std::numeric_limits<Entry>::max();

  using Keys = std::array<KeyCell, KeyCount>;
  // The first KeyCount of the chosen keys; fewer are made up by repeating
  // one, which lets through what it let through already.
  static Keys KeysFrom(const std::vector<KeyCell>& chosen) {
    Keys keys;
    for (std::size_t k = 0; k < KeyCount; ++k) keys[k] = k < chosen.size() ? chosen[k] : chosen.empty() ? KeyCell{1, 1} : chosen.front();
    return keys;
  }

  // A pattern of the index, in list order: the classes it lets through at
  // each key, where it can lie, and what the table gives for it
  // (increasing along the list, below None).
  struct Member {
    std::array<std::uint8_t, KeyCount> agreeing;
    int firstShift, lastShift;
    Entry value;
  };
  static Member MemberOf(const PatternRecord& record, const Keys& keys, const PatternReach& reach, Entry value) {
    Member m{{}, reach.firstShift, reach.lastShift, value};
    for (std::size_t k = 0; k < KeyCount; ++k) m.agreeing[k] = AgreeingClasses(record.Cell(keys[k].column, keys[k].row));
    return m;
  }

  LeadTable() = default;
  LeadTable(Orientation o, const Keys& keys, const std::vector<Member>& members);

  // The first member's value for the Well classes from pattern cell (0, 0)
  // on, in pattern columns 1 to 10; None when no member can agree there.
  Entry Lead(int column, const std::uint8_t* classes) const {
    // Spelt out: the compiler leaves a loop of six as a loop.
    static_assert(KeyCount == 6);
    const auto at = [&](std::size_t k) { return classes[offsets_[k]] << (2 * k); };
    const int combination = at(0) | at(1) | at(2) | at(3) | at(4) | at(5);
    return entries_[tables_[static_cast<std::size_t>(column - 1)] + static_cast<std::size_t>(combination)];
  }

 private:
  std::array<std::int16_t, KeyCount> offsets_{};
  std::array<std::size_t, 10> tables_{};  // where each column's table begins
  std::vector<Entry> entries_;
};

template <typename Entry>
LeadTable<Entry>::LeadTable(Orientation o, const Keys& keys, const std::vector<Member>& members) {
  for (std::size_t k = 0; k < KeyCount; ++k)
    offsets_[k] = static_cast<std::int16_t>(GridOffset(keys[k].column, keys[k].row));
  // The columns a member can lie over run from first to last; a table
  // ends wherever some member's run begins or ends.
  const auto columnsOf = [&](const Member& m) {
    const int offset = ColumnOffsetOf(o) + 4;  // column = shift + offset
    return std::pair{std::max(1, m.firstShift + offset), std::min(10, m.lastShift + offset)};
  };
  std::array<bool, 12> splits{};
  for (const Member& m : members) {
    const auto [first, last] = columnsOf(m);
    if (first > last) continue;
    splits[static_cast<std::size_t>(first)] = true;
    splits[static_cast<std::size_t>(last + 1)] = true;
  }
  std::array<std::size_t, 11> tableOf{};
  std::size_t tableCount = 0;
  for (int column = 1; column <= 10; ++column) {
    if (column > 1 && splits[static_cast<std::size_t>(column)]) ++tableCount;
    tableOf[static_cast<std::size_t>(column)] = tableCount;
    tables_[static_cast<std::size_t>(column - 1)] = tableCount * Combinations;
  }
  ++tableCount;
  entries_.assign(tableCount * Combinations, None);
  // Member by member in list order, each combination it agrees with takes
  // its value where no earlier one did. Counts of the entries taken under
  // each choice of the first keys' classes let a member pass over whatever
  // earlier ones have taken already, which is nearly everything by the
  // time the catch-alls come.
  constexpr std::array<std::size_t, KeyCount + 1> levelStart = [] {
    std::array<std::size_t, KeyCount + 1> start{};
    for (std::size_t k = 1; k <= KeyCount; ++k) start[k] = start[k - 1] + (std::size_t{1} << (2 * (k - 1)));
    return start;
  }();
  std::vector<int> taken(tableCount * levelStart[KeyCount], 0);  // by table, level (keys fixed) and those keys' classes
  std::size_t untaken = entries_.size();
  for (const Member& m : members) {
    if (untaken == 0) break;
    const auto [first, last] = columnsOf(m);
    if (first > last) continue;
    for (std::size_t t = tableOf[static_cast<std::size_t>(first)]; t <= tableOf[static_cast<std::size_t>(last)]; ++t) {
      int* counts = &taken[t * levelStart[KeyCount]];
      const auto fill = [&](const auto& self, std::size_t k, int combination) -> void {
        if (counts[levelStart[k] + static_cast<std::size_t>(combination)] == 1 << (2 * (KeyCount - k))) return;
        if (k + 1 < KeyCount) {
          for (unsigned classes = m.agreeing[k]; classes != 0; classes &= classes - 1)
            self(self, k + 1, combination | std::countr_zero(classes) << (2 * k));
          return;
        }
        // The last key's classes name the entries themselves.
        for (unsigned classes = m.agreeing[k]; classes != 0; classes &= classes - 1) {
          const int full = combination | std::countr_zero(classes) << (2 * k);
          Entry& entry = entries_[t * Combinations + static_cast<std::size_t>(full)];
          if (entry != None) continue;
          entry = m.value;
          --untaken;
          for (std::size_t level = 0; level < KeyCount; ++level)
            ++counts[levelStart[level] + static_cast<std::size_t>(full & ((1 << (2 * level)) - 1))];
        }
      };
      fill(fill, 0, 0);
    }
  }
}

}  // namespace briko
