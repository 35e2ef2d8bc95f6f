#include "patterns/fast_matcher.h"

#include "board/movement.h"

namespace briko {

PatternSet::PatternSet(const PatternRecord* head) {
  std::array<std::vector<ListedPattern>, OrientationCount + 1> byOrientation;
  for (const PatternRecord* record = head; record != nullptr; record = record->next, ++size_)
    if (KnownOrientation(record->orientation))  // the matcher passes over the others
      byOrientation[record->orientation].push_back({record, size_});
  for (Orientation o = 1; o <= OrientationCount; ++o)
    if (!byOrientation[o].empty()) byType_[TypeOf(o) - 1].emplace_back(o, byOrientation[o]);
}

IndexedPlacement PatternSet::ChoosePlacement(Orientation o, Well& well) const {
  const WellView view(well);
  IndexedPlacement best;
  int bestIndex = size_;
  for (const OrientationIndex& index : byType_[TypeOf(o) - 1]) {
    const OrientationIndex::Match match = index.FirstMatch(view.LandingRows(index.orientation()), view.grid, bestIndex);
    if (match.pattern == nullptr) continue;
    bestIndex = match.pattern->index;
    best = {{static_cast<std::int16_t>(match.column), static_cast<std::int16_t>(match.row), index.orientation(),
             match.pattern->record},
            bestIndex};
  }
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
