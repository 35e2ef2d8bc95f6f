#include "patterns/tree_index.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace briko {

namespace {

// What a pattern column lets through, in the bits of ClassGrid::Shown.
std::uint64_t DemandOf(const PatternRecord& record, int c, StatedCells& stated) {
  std::uint64_t demand = 0;
  for (int r = 1; r <= 10; ++r) {
    const std::uint8_t code = record.Cell(c, r);
    demand |= std::uint64_t{AgreeingClasses(code)} << (4 * (r - 1));
    stated.Add(c, r, code);
  }
  return demand;
}
constexpr std::uint64_t AnyDemand = ClassGrid::TenRows;
constexpr std::size_t PrefetchAhead = 8;
constexpr std::size_t GroupsScanned = 16;

}  // namespace

TreeIndex::TreeIndex(Orientation o, const std::vector<ListedPattern>& patterns) : orientation_(o) {
  std::array<int, 11> stated{};
  std::vector<IndexedPattern> agreeing;
  Demands demands;  // by pattern column, then position in `agreeing`
  using Lead = LeadTable<std::uint16_t>;
  // List places are kept to 16 bits, rounded down to a multiple of
  // 2^leadShift_ (still no later than the first that agrees): the tables a
  // game reads then take half the cache.
  while (!patterns.empty() && (patterns.back().index >> leadShift_) >= Lead::None) ++leadShift_;
  const Lead::Keys leadKeys = Lead::KeysFrom(ChooseKeyCells(patterns, Lead::KeyCount));
  std::vector<Lead::Member> members;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    // An orientation's records lie far apart in a long list; asking for
    // those a little ahead keeps the reads from waiting on each one.
    if (i + PrefetchAhead < patterns.size()) {
      const auto* ahead = reinterpret_cast<const char*>(patterns[i + PrefetchAhead].record);
      for (std::size_t line = 0; line < sizeof(PatternRecord); line += 64) __builtin_prefetch(ahead + line);
    }
    const PatternRecord& record = *patterns[i].record;
    StatedCells cells;
    std::array<std::uint64_t, 11> demand{};
    for (int c = 1; c <= 10; ++c) demand[static_cast<std::size_t>(c)] = DemandOf(record, c, cells);
    const PatternReach reach = ReachOf(cells);
    if (!reach.canAgree) continue;
    members.push_back(
        Lead::MemberOf(record, leadKeys, reach, static_cast<std::uint16_t>(patterns[i].index >> leadShift_)));
    const auto narrow = [](int x) { return static_cast<std::int8_t>(std::clamp(x, -128, 127)); };
    agreeing.push_back({patterns[i].index, {narrow(reach.firstShift), narrow(reach.lastShift), narrow(reach.firstRow),
                                            narrow(reach.lastRow)}});
    for (int c = 1; c <= 10; ++c) {
      demands[static_cast<std::size_t>(c)].push_back(demand[static_cast<std::size_t>(c)]);
      if (demand[static_cast<std::size_t>(c)] != AnyDemand) ++stated[static_cast<std::size_t>(c)];
    }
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
  lead_ = Lead(o, leadKeys, members);
  std::vector<int> all(agreeing.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  if (all.empty()) return;
  branches_.push_back({Branch::LastBit, agreeing.front().index, 0});
  Build(0, all, 0, agreeing, demands);
}

// The members agree in their demands of the columns of the levels before
// `level`; they are positions in list order.
void TreeIndex::Build(std::size_t branch, std::span<int> members, std::size_t level,
                      const std::vector<IndexedPattern>& patterns, const Demands& demands) {
  const auto demand = [&](int member, std::size_t at) {
    return demands[static_cast<std::size_t>(levelColumns_[at])][static_cast<std::size_t>(member)];
  };
  // Levels where none of them demands anything need no branches.
  while (level < levelColumns_.size() &&
         std::all_of(members.begin(), members.end(), [&](int m) { return demand(m, level) == AnyDemand; }))
    ++level;
  if (level == levelColumns_.size()) {
    Branch& leaf = branches_[branch];
    leaf.bits |= Branch::LeafBit;
    // Nearly every leaf holds one pattern, kept in the branch itself.
    if (members.size() == 1) {
      leaf.first = patterns[static_cast<std::size_t>(members.front())].reach.Packed();
      return;
    }
    // Of those that can lie in the same places only the earliest can be
    // the first to agree; keeping one for each reach also bounds a leaf's size.
    std::vector<IndexedPattern> kept;
    for (const int m : members) kept.push_back(patterns[static_cast<std::size_t>(m)]);
    const auto key = [](const IndexedPattern& p) { return p.reach.Packed(); };
    std::stable_sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    kept.erase(std::unique(kept.begin(), kept.end(), [&](const auto& a, const auto& b) { return key(a) == key(b); }),
               kept.end());
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    if (kept.size() == 1) {
      leaf.first = kept.front().reach.Packed();
      return;
    }
    leaf.bits |= static_cast<std::uint64_t>(kept.size()) << Branch::ValueShift;
    leaf.first = static_cast<std::uint32_t>(leafPatterns_.size());
    leafPatterns_.insert(leafPatterns_.end(), kept.begin(), kept.end());
    return;
  }
  // One branch a demand, in the order of their earliest members, each
  // demand's members kept in list order (a stable counting sort).
  struct Group {
    std::uint64_t demand;
    std::size_t begin = 0, size = 0;
  };
  std::vector<Group> groups;
  std::unordered_map<std::uint64_t, std::size_t> lookup;  // once there are too many groups to scan
  const auto groupOf = [&](std::uint64_t d) {
    if (groups.size() <= GroupsScanned) {
      for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g].demand == d) return g;
    } else {
      if (lookup.empty())
        for (std::size_t g = 0; g < groups.size(); ++g) lookup.emplace(groups[g].demand, g);
      if (const auto found = lookup.find(d); found != lookup.end()) return found->second;
      lookup.emplace(d, groups.size());
    }
    groups.push_back({d});
    return groups.size() - 1;
  };
  std::vector<std::size_t> memberGroups(members.size());
  for (std::size_t i = 0; i < members.size(); ++i) ++groups[memberGroups[i] = groupOf(demand(members[i], level))].size;
  for (std::size_t g = 1; g < groups.size(); ++g) groups[g].begin = groups[g - 1].begin + groups[g - 1].size;
  std::vector<int> grouped(members.size());
  std::vector<std::size_t> filled(groups.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Group& group = groups[memberGroups[i]];
    grouped[group.begin + filled[memberGroups[i]]++] = members[i];
  }
  std::copy(grouped.begin(), grouped.end(), members.begin());
  const std::size_t first = branches_.size();
  branches_[branch].bits |= static_cast<std::uint64_t>(levelColumns_[level]) << Branch::ValueShift;
  branches_[branch].first = static_cast<std::uint32_t>(first);
  for (std::size_t b = 0; b < groups.size(); ++b) {
    const std::uint64_t last = b + 1 == groups.size() ? Branch::LastBit : 0;
    branches_.push_back({(~groups[b].demand & AnyDemand) | last,
                         patterns[static_cast<std::size_t>(members[groups[b].begin])].index, 0});
  }
  for (std::size_t b = 0; b < groups.size(); ++b)
    Build(first + b, members.subspan(groups[b].begin, groups[b].size), level + 1, patterns, demands);
}

struct TreeIndex::Search {
  const ClassGrid* grid;
  int shift;
  int row;
  int before;  // the list place of the best found so far
  bool found = false;
};

// Two bounds, each a list place no agreeing pattern comes before: the lead
// table's, and the earliest pattern under the first branch from the root
// the Well lets through (siblings lie in the order of their earliest
// patterns). They part the list by different cells, so the later of the
// two is often much later than either alone.
int TreeIndex::Earliest(int column, int row, const ClassGrid& grid) const {
  if (branches_.empty()) return NoPattern;
  const int entry = lead_.Lead(column, ClassesUnder(grid, column, row, orientation_));
  if (entry == LeadTable<std::uint16_t>::None) return NoPattern;
  const int lead = entry << leadShift_;
  const Branch& root = branches_.front();
  if (root.Leaf()) return std::max(lead, root.firstIndex);
  const std::uint64_t shown = grid.Shown(ShiftOf(column, orientation_) + static_cast<int>(root.Value()), row - 3);
  for (const Branch* branch = branches_.data() + root.first;; ++branch) {
    if ((shown & branch->Refused()) == 0) return std::max(lead, branch->firstIndex);
    if (branch->Last()) return NoPattern;
  }
}

int TreeIndex::FirstAgreeing(int column, int row, const ClassGrid& grid, int before) const {
  if (branches_.empty()) return -1;
  Search search{&grid, ShiftOf(column, orientation_), row, before};
  Enter(branches_.front(), search);
  return search.found ? search.before : -1;
}

void TreeIndex::Enter(const Branch& via, Search& search) const {
  if (!via.Leaf()) {
    const std::uint64_t shown = search.grid->Shown(search.shift + static_cast<int>(via.Value()), search.row - 3);
    for (const Branch* branch = branches_.data() + via.first; branch->firstIndex < search.before; ++branch) {
      if ((shown & branch->Refused()) == 0) Enter(*branch, search);
      if (branch->Last()) return;
    }
    return;
  }
  // The first pattern of the leaf that can lie here is its answer.
  const auto take = [&](int index) {
    search.before = index;
    search.found = true;
  };
  if (via.Value() == 0) {
    // The root is entered without a look at its list place.
    if (via.firstIndex < search.before && Reach::Unpacked(via.first).Holds(search.shift, search.row))
      take(via.firstIndex);
    return;
  }
  const IndexedPattern* pattern = leafPatterns_.data() + via.first;
  for (const IndexedPattern* end = pattern + via.Value(); pattern != end && pattern->index < search.before; ++pattern)
    if (pattern->reach.Holds(search.shift, search.row)) return take(pattern->index);
}

}  // namespace briko
