/*
 * Tallies the window features of an entered piece's candidate placements at several levels of
 * detail, from the bare orientation down to the full situation. RecordCandidates works in two
 * passes, because the differences from the teacher's choice can be taken only once every candidate
 * has been valued. Tallies gathered separately are merged with Add.
 */
#include "workbench/situation_statistics.h"

namespace briko::workbench {

void Tally::Add(const Features& features) {
  ++count;
  for (int k = 0; k < FeatureCount; ++k) sums[k] += features[k];
}

void Tally::Add(const Tally& other) {
  count += other.count;
  for (int k = 0; k < FeatureCount; ++k) sums[k] += other.sums[k];
}

SituationStatistics::SituationStatistics(const SituationSpace& space)
    : situations(static_cast<std::size_t>(space.Size())), gapShapes(OrientationCount) {}

void SituationStatistics::Add(const SituationStatistics& other) {
  // Both sides must come from spaces of equal Size(): this side's length bounds the loop, and
  // other is indexed unchecked.
  for (std::size_t i = 0; i < situations.size(); ++i) situations[i].Add(other.situations[i]);
  for (std::size_t o = 0; o < gapShapes.size(); ++o)
    for (std::size_t g = 0; g < gapShapes[o].size(); ++g) gapShapes[o][g].Add(other.gapShapes[o][g]);
  for (std::size_t o = 0; o < orientations.size(); ++o) orientations[o].Add(other.orientations[o]);
  // A situation seen only in other starts here from a zero tally.
  for (const auto& [situation, tally] : other.rowsFilled) rowsFilled[situation].Add(tally);
}

void RecordCandidates(const SituationSpace& space, Orientation entered, const Well& well,
                      SituationStatistics& statistics, const Weights* teacher) {
  struct Candidate {
    Orientation o;
    int column, row;
    Features features;
  };
  // At most the four orientations of a type, ten columns each.
  std::array<Candidate, 4 * 10> candidates;
  std::size_t count = 0, best = 0;
  double bestValue = 0;
  ForEachCandidate(entered, well, [&](Orientation o, int column, int row) {
    candidates[count] = {o, column, row, WindowFeatures(o, column, row, well)};
    if (teacher != nullptr) {
      const double value = Value(*teacher, candidates[count].features);
      // The count test lets the first candidate in even when its value is negative, below the
      // initial bestValue of 0.
      if (count == 0 || value > bestValue) {
        best = count;
        bestValue = value;
      }
    }
    ++count;
  });
  if (count == 0) return;
  const Features bestFeatures = candidates[best].features;
  for (std::size_t i = 0; i < count; ++i) {
    const auto& [o, column, row, seen] = candidates[i];
    // With a teacher, 3 Holes against the choice's 1 are recorded as 2; the choice itself adds
    // zeros but still counts.
    Features features = seen;
    if (teacher != nullptr)
      for (int k = 0; k < FeatureCount; ++k) features[k] -= bestFeatures[k];
    statistics.orientations[o - 1].Add(features);
    const Situation s = space.At(o, column, row, well);
    if (space.family().filledRows)
      if (const Situation filled = space.RowsFilledAt(o, column, row, s.gaps, well); filled.FillsRows())
        statistics.rowsFilled[filled].Add(features);
    // AnyGaps is -1 and would index before the array, so such a placement stops here, already
    // tallied by orientation.
    if (s.gaps == AnyGaps) continue;
    statistics.gapShapes[o - 1][s.gaps].Add(features);
    if (s.Full()) statistics.situations[space.Index(s)].Add(features);
  }
}

}  // namespace briko::workbench
