#include "patterns/tree_index.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace briko {

namespace {

// What a pattern column lets through, in the bits of ClassGrid::Shown.
std::uint64_t DemandOf(const PatternRecord& record, int c) {
  std::uint64_t demand = 0;
  for (int r = 1; r <= 10; ++r) demand |= std::uint64_t{AgreeingClasses(record.Cell(c, r))} << (4 * (r - 1));
  return demand;
}
constexpr std::uint64_t AnyDemand = ClassGrid::TenRows;

}  // namespace

TreeIndex::TreeIndex(Orientation o, const std::vector<ListedPattern>& patterns) : orientation_(o) {
  std::array<int, 11> stated{};
  for (const ListedPattern& listed : patterns) {
    const PatternReach reach = ReachOf(*listed.record);
    if (!reach.canAgree) continue;
    patterns_.push_back({listed.record, listed.index, reach.firstShift, reach.lastShift, reach.firstRow, reach.lastRow});
    std::array<std::uint64_t, 11> demands{};
    for (int c = 1; c <= 10; ++c) {
      demands[static_cast<std::size_t>(c)] = DemandOf(*listed.record, c);
      if (demands[static_cast<std::size_t>(c)] != AnyDemand) ++stated[static_cast<std::size_t>(c)];
    }
    demands_.push_back(demands);
    for (int column = 1; column <= 10; ++column) {
      const int shift = ShiftOf(column, o);
      if (shift >= reach.firstShift && shift <= reach.lastShift) reachesColumn_[static_cast<std::size_t>(column)] = true;
    }
  }
  // The columns most patterns state first: they part the list soonest.
  for (int level = 0; level < 10; ++level) levelColumns_[static_cast<std::size_t>(level)] = level + 1;
  std::stable_sort(levelColumns_.begin(), levelColumns_.end(), [&](int a, int b) {
    return stated[static_cast<std::size_t>(a)] > stated[static_cast<std::size_t>(b)];
  });
  std::vector<int> all(patterns_.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  if (all.empty()) return;
  branches_.push_back({0, patterns_.front().index, 0, 0, 0});
  Build(0, all, 0);
  demands_ = {};
}

// The members agree in their demands of the columns of the levels before
// `level`; they are positions in list order.
void TreeIndex::Build(std::size_t branch, std::vector<int>& members, std::size_t level) {
  const auto demand = [&](int member, std::size_t at) {
    return demands_[static_cast<std::size_t>(member)][static_cast<std::size_t>(levelColumns_[at])];
  };
  // Levels where none of them demands anything need no branches.
  while (level < levelColumns_.size() &&
         std::all_of(members.begin(), members.end(), [&](int m) { return demand(m, level) == AnyDemand; }))
    ++level;
  if (level == levelColumns_.size()) {
    branches_[branch].first = static_cast<std::uint32_t>(leafMembers_.size());
    branches_[branch].count = static_cast<std::uint32_t>(members.size());
    for (const int m : members) leafMembers_.push_back(static_cast<std::uint32_t>(m));
    return;
  }
  // One branch a demand, in the order of their earliest members.
  std::vector<std::uint64_t> order;
  std::unordered_map<std::uint64_t, std::vector<int>> groups;
  for (const int m : members) {
    auto [group, added] = groups.try_emplace(demand(m, level));
    if (added) order.push_back(group->first);
    group->second.push_back(m);
  }
  members = {};
  const std::size_t first = branches_.size();
  branches_[branch].column = levelColumns_[level];
  branches_[branch].first = static_cast<std::uint32_t>(first);
  branches_[branch].count = static_cast<std::uint32_t>(order.size());
  for (const std::uint64_t d : order)
    branches_.push_back({~d & AnyDemand, patterns_[static_cast<std::size_t>(groups[d].front())].index, 0, 0, 0});
  for (std::size_t b = 0; b < order.size(); ++b) Build(first + b, groups[order[b]], level + 1);
}

struct TreeIndex::Search {
  const ClassGrid* grid;
  int shift;
  int row;
  int before;
  const IndexedPattern* found = nullptr;
};

IndexMatch TreeIndex::FirstMatch(const std::array<std::int8_t, 11>& rows, const ClassGrid& grid, int before) const {
  if (branches_.empty()) return {};
  return SearchColumns(orientation_, rows, reachesColumn_, before, [&](int column, int row, int first) {
    Search search{&grid, ShiftOf(column, orientation_), row, first};
    Enter(branches_.front(), search);
    return search.found;
  });
}

void TreeIndex::Enter(const Branch& via, Search& search) const {
  if (via.column != 0) {
    const std::uint64_t shown = search.grid->Shown(search.shift + via.column, search.row - 3);
    const Branch* branch = branches_.data() + via.first;
    for (const Branch* end = branch + via.count; branch != end && branch->firstIndex < search.before; ++branch)
      if ((shown & branch->refused) == 0) Enter(*branch, search);
    return;
  }
  for (std::uint32_t i = via.first; i < via.first + via.count; ++i) {
    const IndexedPattern& pattern = patterns_[leafMembers_[i]];
    if (pattern.index >= search.before) return;
    if (search.shift < pattern.firstShift || search.shift > pattern.lastShift) continue;
    if (search.row < pattern.firstRow || search.row > pattern.lastRow) continue;
    search.before = pattern.index;
    search.found = &pattern;
    return;
  }
}

}  // namespace briko
