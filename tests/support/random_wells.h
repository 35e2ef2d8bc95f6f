#pragma once
// Random wells and pattern lists for comparing the fast matcher with the
// game's own.
#include <memory>
#include <random>
#include <vector>

#include "board/catalogue.h"
#include "board/well.h"
#include "patterns/pattern_record.h"

namespace briko::test {

// A Well of random stacks: each column filled to a random height, with
// random holes and overhangs, sometimes up to the entry rows.
Well RandomWell(std::mt19937& random);

// A linked list of pattern records, owned by the vector.
struct RandomPatternList {
  std::vector<std::unique_ptr<PatternRecord>> records;
  const PatternRecord* Head() const { return records.empty() ? nullptr : records.front().get(); }
  // Links a record in at the end.
  void Append(std::unique_ptr<PatternRecord> record);
};

// Random patterns: mostly of known orientations, with few or many
// conditions, now and then a cell code or orientation that nothing accepts.
RandomPatternList MakeRandomPatternList(std::mt19937& random, int count);

// Random patterns of one piece type only, its orientations mixed, so that
// each orientation holds many of them; about one in five repeats an earlier
// record of the list.
RandomPatternList MakeCrowdedPatternList(std::mt19937& random, PieceType type, int count);

// The default library (assets/patterns.keys), in its order.
RandomPatternList ShippedPatternList();

}  // namespace briko::test
