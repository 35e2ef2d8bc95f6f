#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/movement.h"
#include "patterns/matcher.h"
#include "tools/library/library_builder.h"
#include "workbench/evaluate.h"
#include "workbench/pattern_text.h"

namespace briko {
namespace {

std::string ShippedText() {
  std::ifstream in(std::string(BRIKO_SOURCE_DIR) + "/assets/patterns.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped list, linked in file order.
class ShippedLibrary : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    const auto records = workbench::ParsePatternText(ShippedText(), error);
    ASSERT_TRUE(records) << error;
    patterns_.resize(records->size());
    for (std::size_t i = 0; i < records->size(); ++i) {
      PatternFromFileRecord((*records)[i], patterns_[i]);
      if (i > 0) patterns_[i - 1].next = &patterns_[i];
    }
  }

  const PatternRecord* Head() const { return patterns_.empty() ? nullptr : &patterns_.front(); }

  std::vector<PatternRecord> patterns_;
};

TEST(LibraryText, TheShippedTextIsWhatTheGeneratorWrites) {
  EXPECT_EQ(ShippedText(), library::LibraryText(library::LibrarySituations({})))
      << "run briko-library assets/patterns.txt";
}

TEST_F(ShippedLibrary, HasPatternsForEveryOrientation) {
  std::set<int> orientations;
  for (const PatternRecord& p : patterns_) orientations.insert(p.orientation);
  EXPECT_EQ(orientations.size(), std::size_t{OrientationCount});
  EXPECT_EQ(*orientations.begin(), 1);
  EXPECT_EQ(*orientations.rbegin(), OrientationCount);
}

// Every piece finds a pattern, so none falls straight into the middle.
TEST_F(ShippedLibrary, NoPieceOfAGameDropsStraight) {
  const workbench::PatternSet set(Head());
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    const workbench::GameResult game = workbench::PlayGame(set, {seed, nullptr}, 3000);
    EXPECT_GT(game.pieces, 0) << "seed " << seed;
    EXPECT_EQ(game.straightDrops, 0) << "seed " << seed;
  }
}

// Wells drawn as rows of '#' and '.', the top row given first and resting on
// the floor; the game's own matcher places the piece.
struct Case {
  const char* what;
  Orientation drawn;
  std::vector<const char*> rows;
  int column, row;
  Orientation orientation;
};

Placement Place(const PatternRecord* head, const Case& c, Well& well) {
  ResetWell(well);
  const int top = 21 - static_cast<int>(c.rows.size());
  for (std::size_t r = 0; r < c.rows.size(); ++r)
    for (int column = 1; column <= 10; ++column)
      if (c.rows[r][column - 1] == '#') well(column, top + static_cast<int>(r)) = CellBlock;
  EXPECT_TRUE(PlacePiece(SpawnColumn(c.drawn), 1, c.drawn, well));
  return ChoosePlacement(head, c.drawn, well);
}

TEST_F(ShippedLibrary, FillsTheObviousPlace) {
  const Case cases[] = {
      {"a straight piece stands in the one deep shaft", 1,
       {"#########.", "#########.", "#########.", "#########."}, 10, 17, 2},
      {"a square fills the two-wide pit", 19, {"####..####", "####..####"}, 5, 19, 19},
      {"a flat straight piece lies in the four-wide gap at the wall", 2, {"....######"}, 1, 20, 1},
      {"a T fills the notch of its shape", 15, {"###...####", "####.#####"}, 4, 19, 17},
  };
  for (const Case& c : cases) {
    Well well;
    const Placement p = Place(Head(), c, well);
    EXPECT_NE(p.pattern, nullptr) << c.what;
    EXPECT_EQ(p.column, c.column) << c.what;
    EXPECT_EQ(p.row, c.row) << c.what;
    EXPECT_EQ(p.orientation, c.orientation) << c.what;
  }
}

}  // namespace
}  // namespace briko
