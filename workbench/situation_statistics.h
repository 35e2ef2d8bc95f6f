#pragma once
// What the placements seen in games tell about each situation: for every
// candidate placement of every piece (each orientation of its type, each
// column, resting where it falls), its situation and its window features.
#include <array>
#include <map>
#include <cstdint>
#include <vector>

#include "workbench/situation.h"
#include "workbench/window_features.h"

namespace briko::workbench {

// Placements seen and their features added up; whole numbers, so sums made
// in any order agree.
struct Tally {
  std::int64_t count = 0;
  std::array<std::int64_t, FeatureCount> sums{};

  void Add(const Features& features);
  void Add(const Tally& other);
  bool operator==(const Tally&) const = default;
};

struct SituationStatistics {
  explicit SituationStatistics(const SituationSpace& space);

  std::vector<Tally> situations;  // by SituationSpace::Index
  // By orientation and gap shape (Situation::gaps), whether or not the
  // sides were seen; and by orientation, every placement.
  std::vector<std::array<Tally, 81>> gapShapes;
  std::array<Tally, OrientationCount> orientations{};
  // The row-filling situations seen, when the family has them: few of the
  // many possible, so kept by situation.
  std::map<Situation, Tally> rowsFilled;

  void Add(const SituationStatistics& other);
  bool operator==(const SituationStatistics&) const = default;
};

// Candidate placements for the piece of orientation `entered` just placed at
// its entry position, in the matcher's search order: each orientation of the
// type, the entry column first, then columns 1 to 10.
template <typename Visit>
void ForEachCandidate(Orientation entered, const Well& well, Visit&& visit);

// Records every candidate placement of the piece just entered. With a
// teacher, what is recorded is how each placement's features differ from
// those of the placement the teacher values most (the earliest among
// equals), so that a situation's value by the teacher's weights is what
// its placements lose against the teacher's choice: the other placements
// of the same piece are all a list ever competes with.
void RecordCandidates(const SituationSpace& space, Orientation entered, const Well& well,
                      SituationStatistics& statistics, const Weights* teacher = nullptr);

}  // namespace briko::workbench

#include "patterns/matcher.h"
#include "board/movement.h"

namespace briko::workbench {

template <typename Visit>
void ForEachCandidate(Orientation entered, const Well& well, Visit&& visit) {
  for (Orientation o = 1; o <= OrientationCount; ++o) {
    if (TypeOf(o) != TypeOf(entered)) continue;
    const int spawn = SpawnColumn(o);
    for (int step = 0; step <= 10; ++step) {
      const int column = step == 0 ? spawn : step;
      if (step == spawn) continue;
      for (int row = 1; row <= 20; ++row) {
        if (PieceBlocked(column, row, o, well)) break;
        if (PieceLands(column, row, o, well)) {
          visit(o, column, row);
          break;
        }
      }
    }
  }
}

}  // namespace briko::workbench
