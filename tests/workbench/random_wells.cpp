/*
 * Both makers draw solely from the generator passed in, so the same seed and order of calls give
 * the same data with the same standard library. Wells start empty and get cells per column;
 * patterns get cell codes first, then the piece's shape, then their links.
 */
#include "tests/workbench/random_wells.h"

#include "board/catalogue.h"

namespace briko::test {

namespace {
int Uniform(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
bool Chance(std::mt19937& random, double p) { return std::bernoulli_distribution(p)(random); }
}  // namespace

Well RandomWell(std::mt19937& random) {
  Well well;
  ResetWell(well);
  const int tallest = Chance(random, 0.2) ? 20 : Uniform(random, 0, 14);
  const double holes = Uniform(random, 0, 3) * 0.1;
  for (int column = 1; column <= 10; ++column) {
    const int height = Uniform(random, 0, tallest);
    // A height of 3 fills rows 18 to 20; a height of 0 fills none.
    for (int row = 21 - height; row <= 20; ++row)
      if (!Chance(random, holes)) well(column, row) = CellBlock;
  }
  return well;
}

RandomPatternList MakeRandomPatternList(std::mt19937& random, int count) {
  RandomPatternList list;
  for (int i = 0; i < count; ++i) {
    auto record = std::make_unique<PatternRecord>();
    record->orientation = static_cast<std::uint8_t>(Chance(random, 0.02) ? Uniform(random, 20, 255)
                                                                          : Uniform(random, 1, OrientationCount));
    const double conditions = std::vector<double>{0.0, 0.03, 0.1, 0.3, 0.8}[Uniform(random, 0, 4)];
    for (int c = 1; c <= 10; ++c) {
      for (int r = 1; r <= 10; ++r) {
        std::uint8_t code = CellAny;
        if (Chance(random, conditions)) code = static_cast<std::uint8_t>(Uniform(random, 0, 5));
        // This rare draw overrides the one above and hits about one record in twenty.
        if (Chance(random, 0.0005)) code = static_cast<std::uint8_t>(Uniform(random, 6, 255));
        record->Cell(c, r) = code;
      }
    }
    const Orientation o = record->orientation;
    // ShapeCell is asked about known orientations only. The shape lands on columns and rows 4 to
    // 7, over the conditions there.
    if (o <= OrientationCount && Chance(random, 0.9))
      for (int m = 1; m <= 4; ++m)
        for (int k = 1; k <= 4; ++k)
          if (ShapeCell(o, m, k)) record->Cell(k + 3, m + 3) = CellPiece;
    if (!list.records.empty()) {
      // Linking comes before push_back, while back() is still the preceding record.
      list.records.back()->next = record.get();
      record->prev = list.records.back().get();
    }
    list.records.push_back(std::move(record));
  }
  return list;
}

}  // namespace briko::test
