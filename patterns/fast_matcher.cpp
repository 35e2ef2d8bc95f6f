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

}  // namespace

// The earliest pattern in the list wins, at its earliest column in the
// search order (the entry column, then the others from left to right). A
// resting position is searched only when the earliest pattern that can
// agree there could beat the winner so far, and the one where it comes
// first is searched first, so that most of the others cost a single
// look-up. The order of the rest cannot change the winner.
IndexedPlacement PatternSet::ChoosePlacement(Orientation o, Well& well, WellView& view) const {
  view.Update(well);
  const TypeIndexes& indexes = byType_[TypeOf(o) - 1];
  // The orientations by slot: the bitset indexes, then the trees.
  const std::size_t slots = indexes.bitsets.size() + indexes.trees.size();
  std::array<WellView::Rows, MostOrientationsOfAType> rows;
  // The resting positions still to be searched: no pattern before
  // earliest[i] in the list agrees there; place[i] is the column plus 16
  // times the slot.
  constexpr std::size_t MostPlaces = 10 * MostOrientationsOfAType;
  std::array<int, MostPlaces> earliest;
  std::array<std::uint8_t, MostPlaces> place;
  std::size_t count = 0, first = 0;
  const auto gather = [&](const auto& index, std::size_t slot) {
    rows[slot] = view.LandingRows(index.orientation());
    for (int column = 1; column <= 10; ++column) {
      const int row = rows[slot][static_cast<std::size_t>(column)];
      if (row == NoRow || !index.Reaches(column)) continue;
      earliest[count] = index.Earliest(column, row, view.grid);
      place[count] = static_cast<std::uint8_t>(column + 16 * slot);
      if (earliest[count] < earliest[first]) first = count;
      count += earliest[count] != NoPattern;
    }
  };
  earliest[0] = NoPattern;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    if (slot < indexes.bitsets.size()) gather(indexes.bitsets[slot], slot);
    else gather(indexes.trees[slot - indexes.bitsets.size()], slot);
  }

  int bestIndex = size_;
  int bestRank = 11;
  std::size_t best = MostPlaces;
  const auto search = [&](std::size_t i) {
    if (earliest[i] > bestIndex) return;
    const std::size_t slot = place[i] / 16;
    const int column = place[i] % 16;
    const Orientation orientation = slot < indexes.bitsets.size()
                                        ? indexes.bitsets[slot].orientation()
                                        : indexes.trees[slot - indexes.bitsets.size()].orientation();
    const int rank = column == SpawnColumn(orientation) ? 0 : column;
    // The winner's own pattern may still win at an earlier column.
    const int before = bestIndex + (rank < bestRank ? 1 : 0);
    if (earliest[i] >= before) return;
    const int row = rows[slot][static_cast<std::size_t>(column)];
    const int found = slot < indexes.bitsets.size()
                          ? indexes.bitsets[slot].FirstAgreeing(column, row, view.grid, before)
                          : indexes.trees[slot - indexes.bitsets.size()].FirstAgreeing(column, row, view.grid, before);
    if (found < 0) return;
    bestIndex = found;
    bestRank = rank;
    best = i;
  };
  if (count > 0) search(first);
  for (std::size_t i = 0; i < count; ++i)
    if (i != first) search(i);
  if (best != MostPlaces) {
    ErasePiece(SpawnColumn(o), 1, o, well);
    const std::size_t slot = place[best] / 16;
    const int column = place[best] % 16;
    const Orientation chosen = slot < indexes.bitsets.size() ? indexes.bitsets[slot].orientation()
                                                             : indexes.trees[slot - indexes.bitsets.size()].orientation();
    return {{static_cast<std::int16_t>(column), rows[slot][static_cast<std::size_t>(column)], chosen,
             records_[static_cast<std::size_t>(bestIndex)]},
            bestIndex};
  }
  // The straight drop: the entered piece is free at row 1, so it rests
  // where a drop from there stops.
  const int column = SpawnColumn(o);
  return {{static_cast<std::int16_t>(column), static_cast<std::int16_t>(view.LandingRow(column, o)), o, nullptr},
          -1};
}

}  // namespace briko
