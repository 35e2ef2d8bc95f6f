#include "patterns/fast_matcher.h"

#include <algorithm>
#include <bit>

#include "board/movement.h"

namespace briko {

PatternSet::PatternSet(const PatternRecord* head, IndexKind kind, SurfaceTables tables) {
  std::array<std::vector<ListedPattern>, OrientationCount + 1> byOrientation;
  for (const PatternRecord* record = head; record != nullptr; record = record->next, ++size_) {
    records_.push_back(record);
    if (KnownOrientation(record->orientation))  // the matcher passes over the others
      byOrientation[record->orientation].push_back({record, size_});
  }
  surfaceOf_.fill(-1);
  const auto isTree = [&](std::size_t size) {
    return kind == IndexKind::Trees || (kind == IndexKind::BySize && size > PatternSet::MostForBitsets);
  };
  for (Orientation o = 1; o <= OrientationCount; ++o) {
    const std::vector<ListedPattern>& patterns = byOrientation[o];
    if (patterns.empty()) continue;
    TypeIndexes& indexes = byType_[TypeOf(o) - 1];
    const bool tree = isTree(patterns.size());
    if (tree) indexes.trees.emplace_back(o, patterns);
    else indexes.bitsets.emplace_back(o, patterns);
    if (tables == SurfaceTables::None || (tables == SurfaceTables::ForTrees && !tree)) continue;
    std::vector<ListedPattern> rest;
    std::optional<SurfaceTable> table = SurfaceTable::Of(o, patterns, rest, MostSurfaceEntries);
    if (!table) continue;
    surfaceOf_[o] = static_cast<std::int8_t>(surfaces_.size());
    Surface& surface = surfaces_.emplace_back(Surface{std::move(*table), std::nullopt, std::nullopt});
    if (rest.empty()) continue;
    if (isTree(rest.size())) surface.restTree.emplace(o, rest);
    else surface.restBitsets.emplace(o, rest);
  }
}

int PatternSet::TableCount() const { return static_cast<int>(surfaces_.size()); }

int PatternSet::Surface::Earliest(int column, int row, const ClassGrid& grid, int tableFirst) const {
  if (restBitsets) return std::min(tableFirst, restBitsets->Earliest(column, row, grid));
  if (restTree && restTree->Reaches(column)) return std::min(tableFirst, restTree->Earliest(column, row, grid));
  return tableFirst;
}

int PatternSet::Surface::FirstAgreeing(int column, int row, const ClassGrid& grid, int before, int tableFirst) const {
  int found = tableFirst < before ? tableFirst : -1;
  if (found >= 0) before = found;
  const int other = restBitsets ? restBitsets->FirstAgreeing(column, row, grid, before)
                    : restTree && restTree->Reaches(column) ? restTree->FirstAgreeing(column, row, grid, before)
                                                           : -1;
  return other >= 0 ? other : found;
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
  return surfaces_.empty() ? Choose<false>(o, well, view) : Choose<true>(o, well, view);
}

template <bool WithTables>
IndexedPlacement PatternSet::Choose(Orientation o, Well& well, WellView& view) const {
  view.Update(well, WithTables);
  const TypeIndexes& indexes = byType_[TypeOf(o) - 1];
  // The orientations by slot: the bitset indexes, then the trees.
  const std::size_t slots = indexes.bitsets.size() + indexes.trees.size();
  std::array<WellView::Rows, MostOrientationsOfAType> rows;
  // By slot and column: no pattern before this in the list agrees where
  // the piece rests there (NoPattern where none can, or it cannot rest).
  std::array<int, 10 * MostOrientationsOfAType> earliest;
  // By slot and column, where a surface table tells: its answer.
  std::array<int, 10 * MostOrientationsOfAType> told;
  std::uint64_t tells = 0;
  const auto slotOf = [](std::size_t i) { return i / 10; };
  const auto columnOf = [](std::size_t i) { return static_cast<int>(i % 10) + 1; };
  const auto orientationOf = [&](std::size_t slot) {
    return slot < indexes.bitsets.size() ? indexes.bitsets[slot].orientation()
                                         : indexes.trees[slot - indexes.bitsets.size()].orientation();
  };
  // The slot's own index's bound, for a position where the piece can rest.
  const auto indexEarliest = [&](std::size_t slot, int column, int row) {
    if (slot < indexes.bitsets.size()) return indexes.bitsets[slot].Earliest(column, row, view.grid);
    const TreeIndex& index = indexes.trees[slot - indexes.bitsets.size()];
    return index.Reaches(column) ? index.Earliest(column, row, view.grid) : NoPattern;
  };
  for (std::size_t slot = 0; slot < slots; ++slot) {
    int* found = &earliest[slot * 10];
    const Orientation orientation = orientationOf(slot);
    if (const Surface* surface = WithTables ? SurfaceOf(orientation) : nullptr) {
      rows[slot] = view.LandingRows(orientation);
      // The table's places first, asked for all at once: they lie far apart.
      std::array<SurfaceTable::Place, 10> places;
      for (int column = 1; column <= 10; ++column) {
        const int row = rows[slot][static_cast<std::size_t>(column)];
        if (row == NoRow) continue;
        places[static_cast<std::size_t>(column - 1)] = surface->table.PlaceOf(column, row, view.grid);
        surface->table.Prefetch(places[static_cast<std::size_t>(column - 1)]);
      }
      for (int column = 1; column <= 10; ++column) {
        const int row = rows[slot][static_cast<std::size_t>(column)];
        const std::size_t i = slot * 10 + static_cast<std::size_t>(column - 1);
        if (row == NoRow) {
          found[column - 1] = NoPattern;
          continue;
        }
        const int first = surface->table.First(places[static_cast<std::size_t>(column - 1)]);
        if (first == SurfaceTable::Unknown) {
          found[column - 1] = indexEarliest(slot, column, row);
          continue;
        }
        told[i] = first;
        tells |= std::uint64_t{1} << i;
        found[column - 1] = surface->Earliest(column, row, view.grid, first);
      }
    } else if (slot < indexes.bitsets.size()) {
      const BitsetIndex& index = indexes.bitsets[slot];
      rows[slot] = view.LandingRows(index.orientation());
      // Looked up in every column, without a branch on whether the piece
      // can rest there: where it cannot, the answer is thrown away.
      for (int column = 1; column <= 10; ++column) {
        const int e = index.Earliest(column, rows[slot][static_cast<std::size_t>(column)], view.grid);
        const int none = -int{rows[slot][static_cast<std::size_t>(column)] == NoRow};
        found[column - 1] = (e & ~none) | (NoPattern & none);
      }
    } else {
      rows[slot] = view.LandingRows(orientation);
      for (int column = 1; column <= 10; ++column) {
        const int row = rows[slot][static_cast<std::size_t>(column)];
        found[column - 1] = row != NoRow ? indexEarliest(slot, column, row) : NoPattern;
      }
    }
  }
  const std::size_t places = 10 * slots;

  int bestIndex = size_;
  int bestRank = 11;
  std::size_t best = places;
  const auto search = [&](std::size_t i) {
    const std::size_t slot = slotOf(i);
    const int column = columnOf(i);
    const Orientation orientation = orientationOf(slot);
    const int rank = column == SpawnColumn(orientation) ? 0 : column;
    // The winner's own pattern may still win at an earlier column.
    const int before = bestIndex + (rank < bestRank ? 1 : 0);
    if (earliest[i] >= before) return;
    const int row = rows[slot][static_cast<std::size_t>(column)];
    const int found = WithTables && (tells >> i & 1) != 0 ? SurfaceOf(orientation)->FirstAgreeing(column, row, view.grid, before, told[i])
                      : slot < indexes.bitsets.size()
                          ? indexes.bitsets[slot].FirstAgreeing(column, row, view.grid, before)
                          : indexes.trees[slot - indexes.bitsets.size()].FirstAgreeing(column, row, view.grid, before);
    if (found < 0) return;
    bestIndex = found;
    bestRank = rank;
    best = i;
  };
  // The earliest first, then those that could still beat its winner, all
  // picked out without a branch a position.
  std::uint64_t least = static_cast<std::uint64_t>(NoPattern) << 8;
  for (std::size_t i = 0; i < places; ++i)
    least = std::min(least, static_cast<std::uint64_t>(earliest[i]) << 8 | i);
  const std::size_t first = least & 0xff;
  if (places > 0) search(first);
  std::uint64_t left = 0;
  for (std::size_t i = 0; i < places; ++i) left |= std::uint64_t{earliest[i] <= bestIndex} << i;
  for (left &= ~(std::uint64_t{1} << first); left != 0; left &= left - 1)
    search(static_cast<std::size_t>(std::countr_zero(left)));
  if (best != places) {
    ErasePiece(SpawnColumn(o), 1, o, well);
    const std::size_t slot = slotOf(best);
    const int column = columnOf(best);
    const Orientation chosen = orientationOf(slot);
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
