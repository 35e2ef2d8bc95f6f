/*
 * Makes wells and pattern lists for tests, either from the caller's random generator or from the
 * list in the source tree. The generator is the only state the random functions share, so with one
 * standard library the same seed and order of calls give the same data. Every list is built
 * through Append, which both owns the records and links them to their neighbours.
 */
#include "tests/support/random_wells.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "workbench/learned_list.h"

namespace briko::test {

namespace {
int Uniform(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
bool Chance(std::mt19937& random, double p) { return std::bernoulli_distribution(p)(random); }

// A pattern of the orientation (any byte), its cells conditions at one of
// the densities, usually with the piece's own cells marked.
std::unique_ptr<PatternRecord> RandomPattern(std::mt19937& random, std::uint8_t orientation,
                                             const std::vector<double>& densities) {
  auto record = std::make_unique<PatternRecord>();
  record->orientation = orientation;
  // One density is drawn for the whole pattern, so a list mixes sparse patterns with dense ones.
  const double conditions = densities[static_cast<std::size_t>(Uniform(random, 0, static_cast<int>(densities.size()) - 1))];
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      std::uint8_t code = CellAny;
      if (Chance(random, conditions)) code = static_cast<std::uint8_t>(Uniform(random, 0, 5));
      // Replaces the code just chosen. At 0.0005 for each of 100 cells, about one pattern in
      // twenty holds a code above 5.
      if (Chance(random, 0.0005)) code = static_cast<std::uint8_t>(Uniform(random, 6, 255));
      record->Cell(c, r) = code;
    }
  }
  // The range is tested first because the orientation may be any byte. The 4 x 4 shape lands on
  // columns and rows 4 to 7, over whatever conditions were there.
  if (orientation >= 1 && orientation <= OrientationCount && Chance(random, 0.9))
    for (int m = 1; m <= 4; ++m)
      for (int k = 1; k <= 4; ++k)
        if (ShapeCell(orientation, m, k)) record->Cell(k + 3, m + 3) = CellPiece;
  return record;
}
}  // namespace

void RandomPatternList::Append(std::unique_ptr<PatternRecord> record) {
  if (!records.empty()) {
    // The links point at the records, not at the vector's slots, so they stay valid when the
    // vector grows. They are set before the move below, which leaves record empty.
    records.back()->next = record.get();
    record->prev = records.back().get();
  }
  records.push_back(std::move(record));
}

Well RandomWell(std::mt19937& random) {
  Well well;
  ResetWell(well);
  // One well in five may reach the full 20 rows; the others stay at 14 or lower.
  const int tallest = Chance(random, 0.2) ? 20 : Uniform(random, 0, 14);
  const double holes = Uniform(random, 0, 3) * 0.1;
  for (int column = 1; column <= 10; ++column) {
    const int height = Uniform(random, 0, tallest);
    // Row 20 is the bottom: height 3 fills rows 18 to 20, and height 0 starts at 21 and fills
    // nothing. Holes can also take the top cell, so a column may end up lower than its height.
    for (int row = 21 - height; row <= 20; ++row)
      if (!Chance(random, holes)) well(column, row) = CellBlock;
  }
  return well;
}

RandomPatternList MakeRandomPatternList(std::mt19937& random, int count) {
  RandomPatternList list;
  for (int i = 0; i < count; ++i)
    list.Append(RandomPattern(random,
                              static_cast<std::uint8_t>(Chance(random, 0.02) ? Uniform(random, 20, 255)
                                                                             : Uniform(random, 1, OrientationCount)),
                              {0.0, 0.03, 0.1, 0.3, 0.8}));
  return list;
}

RandomPatternList MakeCrowdedPatternList(std::mt19937& random, PieceType type, int count) {
  std::vector<Orientation> orientations;
  for (Orientation o = 1; o <= OrientationCount; ++o)
    if (TypeOf(o) == type) orientations.push_back(o);
  RandomPatternList list;
  for (int i = 0; i < count; ++i) {
    // The first pass has nothing to copy, and Uniform needs low <= high. Each pass appends exactly
    // one record, so i - 1 is the last index.
    if (!list.records.empty() && Chance(random, 0.2)) {
      const PatternRecord& earlier = *list.records[static_cast<std::size_t>(Uniform(random, 0, i - 1))];
      auto copy = std::make_unique<PatternRecord>();
      // Only the pattern itself is copied; the links must be the new record's own, set by Append.
      copy->orientation = earlier.orientation;
      copy->cells = earlier.cells;
      list.Append(std::move(copy));
      continue;
    }
    // The type must have at least one orientation, or the range would be empty.
    const Orientation o = orientations[static_cast<std::size_t>(Uniform(random, 0, static_cast<int>(orientations.size()) - 1))];
    // Dense enough that the first few patterns do not decide every choice.
    list.Append(RandomPattern(random, static_cast<std::uint8_t>(o), {0.1, 0.2, 0.3}));
  }
  return list;
}

RandomPatternList ShippedPatternList() {
  std::ifstream in(std::string(BRIKO_SOURCE_DIR) + "/assets/patterns.keys", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  const auto situations = workbench::ParseSituationList(text.str(), error);
  // An exception, because gtest's ASSERT macros cannot be used in a function that returns a value.
  // A file that cannot be opened reaches the parser as empty text.
  if (!situations) throw std::runtime_error("assets/patterns.keys: " + error);
  const auto records = workbench::ListRecords(workbench::SituationSpace(situations->family), situations->situations);
  RandomPatternList list;
  for (const PatternFileRecord& bytes : records) {
    auto record = std::make_unique<PatternRecord>();
    PatternFromFileRecord(bytes, *record);
    list.Append(std::move(record));
  }
  return list;
}

}  // namespace briko::test
