#pragma once
// Random wells and pattern lists for comparing the fast matcher with the
// game's own.
#include <memory>
#include <random>
#include <vector>

#include "board/well.h"
#include "patterns/pattern_record.h"

namespace briko::test {

// A Well of random stacks: each column filled to a random height, with
// random holes and overhangs, sometimes up to the entry rows.
Well RandomWell(std::mt19937& random);

// A linked list of random patterns: mostly of known orientations, with
// few or many conditions, now and then a cell code or orientation that
// nothing accepts. The records stay owned by the vector.
struct RandomPatternList {
  std::vector<std::unique_ptr<PatternRecord>> records;
  const PatternRecord* Head() const { return records.empty() ? nullptr : records.front().get(); }
};
RandomPatternList MakeRandomPatternList(std::mt19937& random, int count);

}  // namespace briko::test
