#include "patterns/fast_matcher.h"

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

IndexedPlacement PatternSet::ChoosePlacement(Orientation o, Well& well) const {
  const WellView view(well);
  IndexedPlacement best;
  int bestIndex = size_;
  // The earliest pattern in the list wins, whichever orientation it is of.
  const auto search = [&](const auto& index) {
    const IndexMatch match = index.FirstMatch(view.LandingRows(index.orientation()), view.grid, bestIndex);
    if (match.index < 0) return;
    bestIndex = match.index;
    best = {{static_cast<std::int16_t>(match.column), static_cast<std::int16_t>(match.row), index.orientation(),
             records_[static_cast<std::size_t>(bestIndex)]},
            bestIndex};
  };
  const TypeIndexes& indexes = byType_[TypeOf(o) - 1];
  for (const BitsetIndex& index : indexes.bitsets) search(index);
  for (const TreeIndex& index : indexes.trees) search(index);
  if (best.patternIndex >= 0) {
    ErasePiece(SpawnColumn(o), 1, o, well);
    return best;
  }
  // The straight drop: the entered piece is free at row 1, so it rests
  // where a drop from there stops.
  const int column = SpawnColumn(o);
  return {{static_cast<std::int16_t>(column), static_cast<std::int16_t>(view.LandingRow(column, o)), o, nullptr},
          -1};
}

}  // namespace briko
