#include "patterns/fast_matcher.h"

#include <algorithm>

#include "board/movement.h"

namespace briko {

PatternSet::PatternSet(const PatternRecord* head, IndexKind kind) {
  std::array<std::vector<ListedPattern>, OrientationCount + 1> byOrientation;
  for (const PatternRecord* record = head; record != nullptr; record = record->next, ++size_) {
    records_.push_back(record);
    if (KnownOrientation(record->orientation))  // the matcher passes over the others
      byOrientation[record->orientation].push_back({record, size_});
  }
  for (Orientation o = 1; o <= OrientationCount; ++o) {
    const std::vector<ListedPattern>& patterns = byOrientation[o];
    if (patterns.empty()) continue;
    TypeIndexes& indexes = byType_[TypeOf(o) - 1];
    const bool tree = kind == IndexKind::Trees || (kind == IndexKind::BySize && patterns.size() > PatternSet::MostForBitsets);
    if (tree) indexes.trees.emplace_back(o, patterns);
    else indexes.bitsets.emplace_back(o, patterns);
  }
}

namespace {

constexpr int MostOrientationsOfAType = [] {
  std::array<int, PieceTypeCount + 1> orientations{};
  for (const PieceType type : OrientationType) ++orientations[type];
  return *std::max_element(orientations.begin(), orientations.end());
}();

// A resting position still to be searched: no pattern before `earliest` in
// the list agrees there. Its rank is the column's place in the search
// order: the entry column, then the others from left to right.
struct Prospect {
  int earliest;
  std::int8_t rank, column, row, slot;
};

}  // namespace

// The earliest pattern in the list wins, at its earliest column in the
// search order. A resting position is searched only when the earliest
// pattern that can agree there could beat the winner so far, and the one
// where it comes first is searched first, so that most of the others cost
// a single look-up. The order of the rest cannot change the winner.
IndexedPlacement PatternSet::ChoosePlacement(Orientation o, Well& well, WellView& view) const {
  view.Update(well);
  const TypeIndexes& indexes = byType_[TypeOf(o) - 1];
  std::array<Prospect, 10 * MostOrientationsOfAType> prospects;
  std::size_t count = 0, first = 0;
  const auto gather = [&](const auto& index, int slot) {
    const WellView::Rows rows = view.LandingRows(index.orientation());
    const int spawn = SpawnColumn(index.orientation());
    for (int column = 1; column <= 10; ++column) {
      const int row = rows[static_cast<std::size_t>(column)];
      if (row == NoRow || !index.Reaches(column)) continue;
      const int earliest = index.Earliest(column, row, view.grid);
      if (earliest == NoPattern) continue;
      if (count == 0 || earliest < prospects[first].earliest) first = count;
      prospects[count++] = {earliest, static_cast<std::int8_t>(column == spawn ? 0 : column),
                            static_cast<std::int8_t>(column), static_cast<std::int8_t>(row), static_cast<std::int8_t>(slot)};
    }
  };
  for (std::size_t i = 0; i < indexes.bitsets.size(); ++i) gather(indexes.bitsets[i], static_cast<int>(i));
  for (std::size_t i = 0; i < indexes.trees.size(); ++i) gather(indexes.trees[i], -1 - static_cast<int>(i));

  int bestIndex = size_;
  int bestRank = 11;
  const Prospect* best = nullptr;
  const auto search = [&](const Prospect& p) {
    // The winner's own pattern may still win at an earlier column.
    const int before = bestIndex + (p.rank < bestRank ? 1 : 0);
    if (p.earliest >= before) return;
    const int found = p.slot >= 0
                          ? indexes.bitsets[static_cast<std::size_t>(p.slot)].FirstAgreeing(p.column, p.row, view.grid, before)
                          : indexes.trees[static_cast<std::size_t>(-1 - p.slot)].FirstAgreeing(p.column, p.row, view.grid, before);
    if (found < 0) return;
    bestIndex = found;
    bestRank = p.rank;
    best = &p;
  };
  if (count > 0) search(prospects[first]);
  for (std::size_t i = 0; i < count; ++i)
    if (i != first) search(prospects[i]);
  if (best != nullptr) {
    ErasePiece(SpawnColumn(o), 1, o, well);
    const Orientation chosen = best->slot >= 0 ? indexes.bitsets[static_cast<std::size_t>(best->slot)].orientation()
                                               : indexes.trees[static_cast<std::size_t>(-1 - best->slot)].orientation();
    return {{best->column, best->row, chosen, records_[static_cast<std::size_t>(bestIndex)]}, bestIndex};
  }
  // The straight drop: the entered piece is free at row 1, so it rests
  // where a drop from there stops.
  const int column = SpawnColumn(o);
  return {{static_cast<std::int16_t>(column), static_cast<std::int16_t>(view.LandingRow(column, o)), o, nullptr},
          -1};
}

}  // namespace briko
