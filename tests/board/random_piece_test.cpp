/*
 * Checks which orientations and piece types are drawn, and that a draw uses up the expected amount
 * of the random sequence. To do so a test seeds the generator, draws by hand, seeds it again with
 * the same number and lets the tested function draw.
 */
#include "board/random_piece.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/services/services.h"

namespace briko {
namespace {

// The next few numbers of the sequence, to see how much was drawn before.
std::vector<int> NextNumbers() {
  std::vector<int> numbers;
  // Looking at the numbers uses them up, so a test must seed again afterwards. The wide range
  // makes eight equal numbers by chance very unlikely.
  for (int i = 0; i < 8; ++i) numbers.push_back(RandomBelow(1 << 20));
  return numbers;
}

TEST(RandomOrientation, TheSquareDrawsNothing) {
  SeedRandom(77);
  const std::vector<int> untouched = NextNumbers();
  SeedRandom(77);
  EXPECT_EQ(RandomOrientation(7), 19);
  EXPECT_EQ(NextNumbers(), untouched);
}

TEST(RandomOrientation, OtherTypesDrawOneNumberBelowTheirOrientationCount) {
  struct Case {
    PieceType type;
    Orientation first;
    int count;
  };
  // Type 2 starts at orientation 3 and has four, so a drawn 3 gives 3 + 3 = 6. Type 7, the square,
  // has its own test above.
  const Case cases[] = {{1, 1, 2}, {2, 3, 4}, {3, 7, 4}, {4, 11, 2}, {5, 13, 2}, {6, 15, 4}};
  for (const Case& c : cases) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      SeedRandom(seed);
      const int drawn = RandomBelow(c.count);
      const std::vector<int> after = NextNumbers();
      SeedRandom(seed);
      EXPECT_EQ(RandomOrientation(c.type), c.first + drawn) << "type " << c.type;
      EXPECT_EQ(NextNumbers(), after) << "type " << c.type;
    }
  }
}

TEST(RandomOrientation, GivesEveryOrientationOfTheTypeAndNoOther) {
  SeedRandom(5);
  for (PieceType type = 1; type <= PieceTypeCount; ++type) {
    std::set<Orientation> seen;
    // With at most four orientations a type, 200 draws leave next to no chance of missing one, and
    // the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(RandomOrientation(type));
    std::set<Orientation> ofType;
    for (Orientation o = 1; o <= OrientationCount; ++o)
      if (TypeOf(o) == type) ofType.insert(o);
    EXPECT_EQ(seen, ofType) << "type " << type;
  }
}

TEST(RandomPieceType, IsOnePlusANumberBelowSeven) {
  SeedRandom(9);
  std::vector<int> expected;
  for (int i = 0; i < 100; ++i) expected.push_back(1 + RandomBelow(7));
  SeedRandom(9);
  std::set<PieceType> seen;
  for (int i = 0; i < 100; ++i) {
    const PieceType type = RandomPieceType();
    EXPECT_EQ(type, expected[i]);
    seen.insert(type);
  }
  EXPECT_EQ(seen, (std::set<PieceType>{1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace briko
