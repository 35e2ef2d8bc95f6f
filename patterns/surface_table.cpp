#include "patterns/surface_table.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>

namespace briko {

namespace {

// What a pattern refuses of the Well, by pattern column: the classes in
// each of its rows, in the bits of ClassGrid::Shown.
using Refusals = std::array<std::uint64_t, 11>;

struct Covered {
  int index;  // list place
  Refusals refused;
};

// The classes under pattern rows 1 to 10 of a column of this profile, the
// piece resting in `row`, as ClassGrid::Shown bits.
std::uint64_t ShownOf(int profile, int row) {
  const auto& classes = ProfileClasses(profile);
  std::uint64_t shown = 0;
  for (int r = 1; r <= 10; ++r)
    shown |= std::uint64_t{1} << (4 * (r - 1) + classes[static_cast<std::size_t>(row - 4 + r - ClassGrid::FirstRow)]);
  return shown;
}

// The classes each cell code refuses, as a nibble.
constexpr auto RefusedClasses = [] {
  std::array<std::uint8_t, 256> refused{};
  for (int code = 0; code < 256; ++code)
    refused[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(~AgreeingClasses(static_cast<std::uint8_t>(code)) & AllClasses);
  return refused;
}();

// By pattern column, the rows (bit r - 1) of the piece's own cells.
std::array<std::uint32_t, 11> PieceRows(Orientation o) {
  std::array<std::uint32_t, 11> rows{};
  for (int k = 1; k <= 4; ++k)
    for (int m = 1; m <= 4; ++m)
      if (ShapeCell(o, m, k)) rows[static_cast<std::size_t>(k + 3)] |= 1u << (m + 2);
  return rows;
}

// Distinct words numbered as they come, up to a few hundred (-1 past
// that): a small open-addressed table is far quicker at start-up than a
// general map.
class WordNumbers {
 public:
  static constexpr std::size_t Most = 512;
  int NumberOf(std::uint64_t word) {
    for (std::size_t slot = (word * 0x9e3779b97f4a7c15ULL) >> 54;; slot = (slot + 1) & (Slots - 1)) {
      const int number = numbers_[slot];
      if (number >= 0 && words_[static_cast<std::size_t>(number)] == word) return number;
      if (number >= 0) continue;
      if (words_.size() == Most) return -1;
      numbers_[slot] = static_cast<int>(words_.size());
      words_.push_back(word);
      return numbers_[slot];
    }
  }
  const std::vector<std::uint64_t>& Words() const { return words_; }

 private:
  static constexpr std::size_t Slots = 2 * Most;
  std::vector<int> numbers_ = std::vector<int>(Slots, -1);
  std::vector<std::uint64_t> words_;
};

// The distinct demands the covered patterns make of one pattern column,
// and which of them a column of each profile meets, the piece resting in
// each row.
struct ColumnDemands {
  std::vector<int> demandOf;  // by covered pattern
  int count = 0;
  std::uint32_t rows = 0;    // stated by some demand (bit r - 1)
  std::vector<int> stateOf;  // by profile and row, as Group::offsets
  std::vector<std::vector<bool>> met;  // by state, the demands met
};

// Nothing when the patterns make too many different demands of the column.
std::optional<ColumnDemands> DemandsOf(int column, const std::vector<Covered>& covered) {
  ColumnDemands demands;
  WordNumbers numbers;
  for (const Covered& pattern : covered) {
    const int number = numbers.NumberOf(pattern.refused[static_cast<std::size_t>(column)]);
    if (number < 0) return std::nullopt;
    demands.demandOf.push_back(number);
  }
  const std::vector<std::uint64_t>& refused = numbers.Words();
  demands.count = static_cast<int>(refused.size());
  for (const std::uint64_t d : refused)
    for (int r = 1; r <= 10; ++r)
      if ((d >> (4 * (r - 1)) & 0xf) != 0) demands.rows |= 1u << (r - 1);
  std::map<std::vector<bool>, int> states;
  for (int profile = 0; profile < ProfileCount; ++profile)
    for (int row = 1; row <= 20; ++row) {
      const std::uint64_t shown = ShownOf(profile, row);
      std::vector<bool> met(refused.size());
      for (std::size_t d = 0; d < refused.size(); ++d) met[d] = (shown & refused[d]) == 0;
      const auto [it, added] = states.emplace(met, static_cast<int>(demands.met.size()));
      if (added) demands.met.push_back(std::move(met));
      demands.stateOf.push_back(it->second);
    }
  return demands;
}

// The ways the Well under a group of one or two pattern columns can meet
// the covered patterns' demands there: a state is the set of demands met.
struct GroupStates {
  std::vector<int> columns;
  std::vector<int> demandOf;  // by covered pattern
  std::array<const ColumnDemands*, 2> of{};
  std::vector<int> stateOf;  // by the columns' states (the first's times the second's count, plus the second's)
  std::vector<std::vector<int>> statesMeeting;  // by demand
  int stateCount = 0;
};

constexpr std::size_t MostGroupDemands = 4096;

GroupStates StatesOf(const std::vector<int>& columns, const std::vector<const ColumnDemands*>& of) {
  GroupStates group;
  group.columns = columns;
  group.of = {of[0], columns.size() == 2 ? of[1] : nullptr};
  const ColumnDemands& first = *of[0];
  const ColumnDemands* second = columns.size() == 2 ? of[1] : nullptr;
  // A group demand is a pair of column demands, numbered as they come.
  std::vector<int> pairIds(static_cast<std::size_t>(first.count * (second ? second->count : 1)), -1);
  std::vector<std::pair<int, int>> pairs;
  for (std::size_t m = 0; m < first.demandOf.size(); ++m) {
    const int a = first.demandOf[m], b = second ? second->demandOf[m] : 0;
    int& id = pairIds[static_cast<std::size_t>(a * (second ? second->count : 1) + b)];
    if (id < 0) {
      id = static_cast<int>(pairs.size());
      pairs.push_back({a, b});
    }
    group.demandOf.push_back(id);
  }
  // A pair of columns whose demands combine in too many ways is no use,
  // and would take much memory to find out.
  if (pairs.size() > MostGroupDemands) {
    group.stateCount = std::numeric_limits<int>::max();
    return group;
  }
  group.statesMeeting.resize(pairs.size());
  // The group's state follows from its columns' states, each pair of which
  // is looked at once.
  const std::size_t secondStates = second ? second->met.size() : 1;
  std::vector<int>& stateOfColumnStates = group.stateOf;
  stateOfColumnStates.assign(first.met.size() * secondStates, -1);
  std::map<std::vector<bool>, int> stateIds;
  const std::size_t combinations = second ? ProfileCount * ProfileCount : ProfileCount;
  for (std::size_t profiles = 0; profiles < combinations; ++profiles)
    for (std::size_t row = 0; row < 20; ++row) {
      const auto a = static_cast<std::size_t>(first.stateOf[(second ? profiles / ProfileCount : profiles) * 20 + row]);
      const auto b = second ? static_cast<std::size_t>(second->stateOf[(profiles % ProfileCount) * 20 + row]) : 0;
      int& state = stateOfColumnStates[a * secondStates + b];
      if (state < 0) {
        std::vector<bool> met(pairs.size());
        for (std::size_t d = 0; d < pairs.size(); ++d)
          met[d] = first.met[a][static_cast<std::size_t>(pairs[d].first)] &&
                   (!second || second->met[b][static_cast<std::size_t>(pairs[d].second)]);
        const auto [it, added] = stateIds.emplace(met, group.stateCount);
        if (added) {
          for (std::size_t d = 0; d < pairs.size(); ++d)
            if (met[d]) group.statesMeeting[d].push_back(group.stateCount);
          ++group.stateCount;
        }
        state = it->second;
      }
    }
  // Never seen together: any state will do.
  for (int& state : stateOfColumnStates) state = std::max(state, 0);
  return group;
}

// The patterns a table might cover, with what each refuses and the
// columns it states; and those it cannot, which can still agree.
struct Candidates {
  std::vector<Covered> patterns;
  std::vector<unsigned> statedColumns;  // bit c
  std::vector<ListedPattern> listed;
  std::vector<ListedPattern> unfit;
  std::array<std::size_t, 11> stating{};  // by column, how many state it
};

Candidates ReadCandidates(Orientation o, const std::vector<ListedPattern>& patterns) {
  const std::array<std::uint32_t, 11> pieceRows = PieceRows(o);
  Candidates candidates;
  candidates.patterns.reserve(patterns.size());
  candidates.statedColumns.reserve(patterns.size());
  candidates.listed.reserve(patterns.size());
  for (const ListedPattern& pattern : patterns) {
    const PatternRecord& record = *pattern.record;
    Covered c{pattern.index, {}};
    bool fits = true;
    unsigned stated = 0;
    for (int column = 1; column <= 10; ++column) {
      const std::uint8_t* cells = &record.cells[static_cast<std::size_t>(10 * (column - 1))];
      std::uint64_t refused = 0;
      std::uint32_t piece = 0;
      for (int r = 0; r < 10; ++r) {
        const std::uint8_t nibble = RefusedClasses[cells[r]];
        // A cell that agrees with nothing makes a pattern that never agrees.
        fits &= nibble != AllClasses;
        refused |= std::uint64_t{nibble} << (4 * r);
        piece |= std::uint32_t{cells[r] == CellPiece} << r;
      }
      // A piece cell off the piece could lie outside the examined range,
      // where no class tells that it does not agree.
      fits &= (piece & ~pieceRows[static_cast<std::size_t>(column)]) == 0;
      c.refused[static_cast<std::size_t>(column)] = refused;
      stated |= unsigned{refused != 0} << column;
    }
    if (!fits) {
      // One that agrees nowhere needs no index at all.
      if (ReachOf(record).canAgree) candidates.unfit.push_back(pattern);
      continue;
    }
    for (int column = 1; column <= 10; ++column) candidates.stating[static_cast<std::size_t>(column)] += stated >> column & 1;
    candidates.patterns.push_back(c);
    candidates.statedColumns.push_back(stated);
    candidates.listed.push_back(pattern);
  }
  return candidates;
}

}  // namespace

struct SurfaceTable::Builder {
  static std::optional<SurfaceTable> Build(Orientation o, const std::vector<Covered>& covered,
                                           const std::vector<int>& columns, std::size_t mostEntries);
};

std::optional<SurfaceTable> SurfaceTable::Of(Orientation o, const std::vector<ListedPattern>& patterns,
                                             std::vector<ListedPattern>& rest, std::size_t mostEntries) {
  const Candidates candidates = ReadCandidates(o, patterns);
  // The table reads the columns many state; a pattern that states others,
  // such as one that asks for whole rows, is left to the rest. Where those
  // are too many for a table, it reads fewer columns.
  for (const std::size_t share : {8, 4, 2}) {
    std::vector<int> columns;
    unsigned read = 0;
    for (int column = 1; column <= 10; ++column) {
      const std::size_t stating = candidates.stating[static_cast<std::size_t>(column)];
      if (stating > 0 && stating * share >= candidates.patterns.size()) {
        columns.push_back(column);
        read |= 1u << column;
      }
    }
    std::vector<Covered> covered;
    std::vector<ListedPattern> left;
    for (std::size_t i = 0; i < candidates.patterns.size(); ++i) {
      if ((candidates.statedColumns[i] & ~read) == 0) covered.push_back(candidates.patterns[i]);
      else left.push_back(candidates.listed[i]);
    }
    if (covered.empty()) return std::nullopt;
    std::optional<SurfaceTable> table = Builder::Build(o, covered, columns, mostEntries);
    if (!table) continue;
    std::merge(candidates.unfit.begin(), candidates.unfit.end(), left.begin(), left.end(), std::back_inserter(rest),
               [](const ListedPattern& a, const ListedPattern& b) { return a.index < b.index; });
    return table;
  }
  return std::nullopt;
}

std::optional<SurfaceTable> SurfaceTable::Builder::Build(Orientation o, const std::vector<Covered>& covered,
                                                         const std::vector<int>& columns, std::size_t mostEntries) {
  // Columns one by one or in pairs, whichever keeps the table smallest.
  const std::size_t n = columns.size();
  std::vector<GroupStates> singles, pairs;
  std::vector<ColumnDemands> demands;
  for (const int column : columns) {
    std::optional<ColumnDemands> d = DemandsOf(column, covered);
    if (!d) return std::nullopt;
    demands.push_back(std::move(*d));
  }
  for (std::size_t i = 0; i < n; ++i) singles.push_back(StatesOf({columns[i]}, {&demands[i]}));
  for (std::size_t i = 0; i + 1 < n; ++i)
    pairs.push_back(StatesOf({columns[i], columns[i + 1]}, {&demands[i], &demands[i + 1]}));
  std::vector<double> cost(n + 1, 0.0);
  std::vector<bool> pairEnds(n + 1, false);
  for (std::size_t i = 1; i <= n; ++i) {
    cost[i] = cost[i - 1] + std::log(static_cast<double>(singles[i - 1].stateCount));
    if (i >= 2 && cost[i - 2] + std::log(static_cast<double>(pairs[i - 2].stateCount)) < cost[i]) {
      cost[i] = cost[i - 2] + std::log(static_cast<double>(pairs[i - 2].stateCount));
      pairEnds[i] = true;
    }
  }
  std::vector<const GroupStates*> chosen;
  for (std::size_t i = n; i > 0;) {
    if (pairEnds[i]) {
      chosen.push_back(&pairs[i - 2]);
      i -= 2;
    } else {
      chosen.push_back(&singles[i - 1]);
      i -= 1;
    }
  }
  std::reverse(chosen.begin(), chosen.end());
  double entries = 1;
  for (const GroupStates* g : chosen) entries *= g->stateCount;
  if (entries > static_cast<double>(mostEntries)) return std::nullopt;

  SurfaceTable table(o);
  std::vector<std::size_t> strides(chosen.size());
  std::size_t stride = 1;
  for (std::size_t g = chosen.size(); g-- > 0;) {
    strides[g] = stride;
    stride *= static_cast<std::size_t>(chosen[g]->stateCount);
  }
  // A state and a column state each fit a byte.
  bool fits = true;
  const auto place = [&](const std::vector<int>& states) {
    const std::size_t begin = table.states_.size();
    for (const int state : states) {
      fits &= state <= 255;
      table.states_.push_back(static_cast<std::uint8_t>(state));
    }
    return begin;
  };
  for (std::size_t g = 0; g < chosen.size(); ++g) {
    const GroupStates& states = *chosen[g];
    Group group;
    group.width = static_cast<int>(states.columns.size());
    group.stride = strides[g];
    for (std::size_t i = 0; i < states.columns.size(); ++i) {
      const int column = states.columns[i];
      group.columns[i] = column;
      group.rows[i] = states.of[i]->rows;
    }
    if (group.width == 1) {
      // The column's states named as the group's.
      std::vector<int> byRow;
      for (const int state : states.of[0]->stateOf) byRow.push_back(states.stateOf[static_cast<std::size_t>(state)]);
      group.columnStates[0] = place(byRow);
    } else {
      group.columnStates[0] = place(states.of[0]->stateOf);
      group.columnStates[1] = place(states.of[1]->stateOf);
      group.secondStates = states.of[1]->met.size();
      group.pairStates = place(states.stateOf);
    }
    table.groups_.push_back(group);
  }
  if (!fits) return std::nullopt;
  // Pattern by pattern in list order, every combination of states that
  // meets all its demands takes it where no earlier one did.
  table.table_.assign(stride, NoPattern);
  for (std::size_t m = 0; m < covered.size(); ++m) {
    const auto fill = [&](const auto& self, std::size_t g, std::size_t at) -> void {
      if (g == chosen.size()) {
        if (table.table_[at] == NoPattern) table.table_[at] = covered[m].index;
        return;
      }
      for (const int state : chosen[g]->statesMeeting[static_cast<std::size_t>(chosen[g]->demandOf[m])])
        self(self, g + 1, at + static_cast<std::size_t>(state) * strides[g]);
    };
    fill(fill, 0, 0);
  }
  return table;
}

}  // namespace briko
