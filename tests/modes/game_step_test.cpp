#include "modes/game_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/stop.h"
#include "tests/support/stops.h"
#include "tests/support/well_picture.h"

namespace briko {
namespace {

// Every piece is drawn from the generator, also when a log then decides
// it, so a replayed game and a random one draw the same numbers.
TEST(NextPiece, DrawsFromTheGeneratorThenTakesTheLogsPiece) {
  RandomGenerator random, same;
  random.Seed(3);
  same.Seed(3);
  std::vector<Orientation> logged = {19, 2};
  std::size_t next = 0;
  const auto replay = [&](Orientation& o) {
    if (next == logged.size()) return false;
    o = logged[next++];
    return true;
  };
  for (std::size_t i = 0; i <= logged.size(); ++i) {
    PieceType drawnType = 0;
    Orientation drawn = 0;
    Orientation o = 0;
    const bool more = NextPiece(random, o, [&](PieceType t, Orientation d) { drawnType = t, drawn = d; }, replay);
    const PieceType type = RandomPieceType(same);
    EXPECT_EQ(drawnType, type) << "piece " << i;
    EXPECT_EQ(drawn, RandomOrientation(type, same)) << "piece " << i;
    EXPECT_EQ(more, i < logged.size());
    if (more) {
      EXPECT_EQ(o, logged[i]);
    }
  }
  Orientation o = 0;
  EXPECT_TRUE(NextPiece(random, o, [](PieceType, Orientation) {}, [](Orientation&) { return true; }));
  EXPECT_TRUE(KnownOrientation(static_cast<std::uint8_t>(o)));
}

// Notes the stages of a piece as a mode that shows them is told of them.
struct StageLog {
  std::vector<std::string> stages;
  void Entered(const Well&) { stages.push_back("entered"); }
  void Chosen(const Placement&) { stages.push_back("chosen"); }
  void Falling(const Placement&, Well&) { stages.push_back("falling"); }
  void Fixed(const Well&) { stages.push_back("fixed"); }
  void RowsRemoved(const Well&) { stages.push_back("rows"); }
};

// A square dropped straight into a well whose bottom row it completes, then
// one into a full well; the score counts entries and removed rows.
TEST(PlayOnePiece, EntersChoosesFixesRemovesRowsAndScoresInOrder) {
  Well well = test::WellFromPicture({"####..####"});
  const auto drop = [](Orientation o, Well& w) { return IndexedPlacement{ChoosePlacement(nullptr, o, w), -1}; };
  std::int32_t score = 5;
  StageLog log;
  const PieceOutcome first = PlayOnePiece(19, well, &score, drop, log);
  EXPECT_TRUE(first.entered);
  EXPECT_EQ(first.rows, 1);
  EXPECT_EQ(first.choice.placement.row, 19);
  EXPECT_EQ(score, 5 + 1 + 10);
  EXPECT_EQ(log.stages, (std::vector<std::string>{"entered", "chosen", "falling", "fixed", "rows"}));
  EXPECT_EQ(test::PlayfieldPicture(well, 19, 20), (std::vector<std::string>{"..........", "....##...."}));

  log.stages.clear();
  const PieceOutcome second = PlayOnePiece(19, well, &score, drop, log);
  EXPECT_TRUE(second.entered);
  EXPECT_EQ(second.rows, 0);
  EXPECT_EQ(score, 17);
  EXPECT_EQ(log.stages, (std::vector<std::string>{"entered", "chosen", "falling", "fixed"}));

  // The entry cells taken: the well is full, nothing else happens.
  well(5, 1) = CellBlock;
  log.stages.clear();
  const PieceOutcome full = PlayOnePiece(19, well, &score, drop, log);
  EXPECT_FALSE(full.entered);
  EXPECT_EQ(score, 17);
  EXPECT_EQ(log.stages, (std::vector<std::string>{"entered"}));
  // Without a score the piece plays the same.
  well(5, 1) = CellEmpty;
  EXPECT_TRUE(PlayOnePiece(19, well, nullptr, drop, Unshown{}).entered);
}

TEST(RowsBonus, TenTimesTheSquareOfTheRows) {
  const std::int16_t bonus[] = {0, 10, 40, 90, 160};
  for (std::int16_t rows = 0; rows <= 4; ++rows) EXPECT_EQ(RowsBonus(rows), bonus[rows]) << rows;
}

// The bonus is worked out in 16 bits: 10 * 58 * 58 = 33640 no longer fits.
TEST(RowsBonus, SixteenBitOverflowIsARunTimeError) {
  EXPECT_EQ(RowsBonus(57), 32490);
  const test::Stopped stopped = test::RunUntilStop([] { RowsBonus(58); });
  EXPECT_EQ(stopped.code, ArithmeticOverflow);
  EXPECT_NE(stopped.out.find("Runtime error 215 at "), std::string::npos);
}

}  // namespace
}  // namespace briko
