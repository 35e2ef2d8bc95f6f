#include "patterns/matcher.h"

#include <gtest/gtest.h>

#include "board/movement.h"
#include "patterns/pattern_list.h"
#include "tests/support/well_picture.h"

namespace briko {
namespace {

using test::PatternFromPicture;
using test::PlayfieldPicture;
using test::PresetPattern;
using test::UsePatternList;
using test::WellFromPicture;

Well EmptyWell() {
  Well well;
  ResetWell(well);
  return well;
}

// The new piece waits at its entry position, as ChoosePlacement expects.
Well WithEntryPiece(Well well, Orientation o) {
  EXPECT_TRUE(PlacePiece(SpawnColumn(o), 1, o, well));
  return well;
}

class MatcherTest : public ::testing::Test {
 protected:
  void TearDown() override { PatternListHead = nullptr; }
};

TEST_F(MatcherTest, PresetPatternsFitAnEmptyWellAtTheEntryColumn) {
  const struct {
    Orientation o;
    int column, row;
  } cases[] = {{1, 4, 20}, {2, 5, 17}, {3, 5, 18}, {19, 5, 19}};
  for (const auto& c : cases) {
    PatternRecord preset = PresetPattern(c.o);
    UsePatternList({&preset});
    Well well = WithEntryPiece(EmptyWell(), c.o);
    const Placement chosen = ChoosePlacement(c.o, well);
    EXPECT_EQ(chosen.pattern, &preset) << "orientation " << c.o;
    EXPECT_EQ(chosen.orientation, c.o);
    EXPECT_EQ(chosen.column, c.column);
    EXPECT_EQ(chosen.row, c.row);
    // After a match the entry position is empty again.
    EXPECT_EQ(well.cells, EmptyWell().cells);

    // The straight drop, with no patterns, ends at the same place and
    // leaves the piece at its entry position.
    UsePatternList({});
    Well dropWell = WithEntryPiece(EmptyWell(), c.o);
    const Well withPiece = dropWell;
    const Placement drop = ChoosePlacement(c.o, dropWell);
    EXPECT_EQ(drop.pattern, nullptr);
    EXPECT_EQ(drop.orientation, c.o);
    EXPECT_EQ(drop.column, c.column);
    EXPECT_EQ(drop.row, c.row);
    EXPECT_EQ(dropWell.cells, withPiece.cells);
  }
}

// A square that wants the wall right beside it: it fits only at column 1.
PatternRecord SquareAgainstLeftWall() {
  return PatternFromPicture(19, {
                                    "----------",
                                    "----------",
                                    "----------",
                                    "---Woo----",
                                    "---Woo----",
                                    "----------",
                                    "----------",
                                    "----------",
                                    "----------",
                                    "----------",
                                });
}

TEST_F(MatcherTest, TheFirstFittingPatternInListOrderWins) {
  PatternRecord againstWall = SquareAgainstLeftWall();
  PatternRecord preset = PresetPattern(19);
  Well well = EmptyWell();
  EXPECT_EQ(MatchPattern(againstWall, well).column, 1);

  UsePatternList({&againstWall, &preset});
  Well first = WithEntryPiece(well, 19);
  Placement chosen = ChoosePlacement(19, first);
  EXPECT_EQ(chosen.pattern, &againstWall);
  EXPECT_EQ(chosen.column, 1);
  EXPECT_EQ(chosen.row, 19);

  UsePatternList({&preset, &againstWall});
  Well second = WithEntryPiece(well, 19);
  chosen = ChoosePlacement(19, second);
  EXPECT_EQ(chosen.pattern, &preset);
  EXPECT_EQ(chosen.column, 5);
}

TEST_F(MatcherTest, APatternOfAnotherOrientationOfTheSameTypeTurnsThePiece) {
  PatternRecord square = PresetPattern(19);  // another type: passed over
  PatternRecord upright = PresetPattern(3);
  UsePatternList({&square, &upright});
  Well well = WithEntryPiece(EmptyWell(), 5);
  const Placement chosen = ChoosePlacement(5, well);
  EXPECT_EQ(chosen.pattern, &upright);
  EXPECT_EQ(chosen.orientation, 3);
  EXPECT_EQ(chosen.column, 5);
  EXPECT_EQ(chosen.row, 18);
  // The piece drawn in orientation 5 has left its entry position.
  EXPECT_EQ(well.cells, EmptyWell().cells);
}

TEST_F(MatcherTest, AColumnBlockedAtTheTopIsSkippedWhateverLiesBelow) {
  Well well = EmptyWell();
  for (int row = 2; row <= 20; ++row) well(5, row) = well(6, row) = CellBlock;
  const PatternRecord preset = PresetPattern(19);
  EXPECT_FALSE(ScanColumn(5, preset, well));
  const PatternMatch match = MatchPattern(preset, well);
  ASSERT_TRUE(match.found);
  EXPECT_EQ(match.column, 1);
  EXPECT_EQ(match.row, 19);
}

TEST_F(MatcherTest, OnlyTheRestingRowOfAColumnCanFit) {
  const Well well = WellFromPicture({"..##......", "..##......"});
  const PatternRecord preset = PresetPattern(19);
  EXPECT_EQ(ScanColumn(1, preset, well), std::optional<std::int16_t>(19));
  EXPECT_EQ(ScanColumn(3, preset, well), std::optional<std::int16_t>(17));
  EXPECT_EQ(ScanColumn(2, preset, well), std::optional<std::int16_t>(17));
  EXPECT_FALSE(ScanColumn(10, preset, well));  // the square would reach into the wall
  // Above the resting row the piece rests on nothing; below it, it would
  // overlap the blocks, which only the column scan rules out.
  for (int row = 1; row <= 17; ++row) EXPECT_EQ(PatternFitsAt(3, row, preset, well), row == 17) << row;
  EXPECT_TRUE(PieceBlocked(3, 18, 19, well));
}

TEST_F(MatcherTest, WallAndSolidAgreeWithTheWallRingButNotWithTheMarginBeyond) {
  for (char wallOrSolid : {'W', 'S'}) {
    const std::string side = std::string(1, wallOrSolid) + "---------";
    const PatternRecord pattern = PatternFromPicture(19, {
                                                             "----------",
                                                             "----------",
                                                             "----------",
                                                             "----oo----",
                                                             side,
                                                             "----------",
                                                             "----------",
                                                             "----------",
                                                             "----------",
                                                             "----------",
                                                         });
    const Well well = EmptyWell();
    // Pattern column 1 lies over Well column a - 4: the wall ring at a = 4,
    // the margin (wall too, but outside the examined range) for a = 1 to 3.
    for (int column = 1; column <= 3; ++column) EXPECT_FALSE(PatternFitsAt(column, 19, pattern, well)) << column;
    EXPECT_TRUE(PatternFitsAt(4, 19, pattern, well));
    EXPECT_FALSE(PatternFitsAt(5, 19, pattern, well));
    const PatternMatch match = MatchPattern(pattern, well);
    ASSERT_TRUE(match.found) << wallOrSolid;
    EXPECT_EQ(match.column, 4);
    EXPECT_EQ(match.row, 19);
  }
}

TEST_F(MatcherTest, APieceCellOutsideTheExaminedRangeFitsNowhere) {
  PatternRecord pattern = PresetPattern(19);
  pattern.Cell(10, 10) = CellPiece;
  UsePatternList({&pattern});
  Well well = WithEntryPiece(EmptyWell(), 19);
  EXPECT_FALSE(MatchPattern(pattern, well).found);
  const Placement chosen = ChoosePlacement(19, well);
  EXPECT_EQ(chosen.pattern, nullptr);
  EXPECT_EQ(chosen.column, 5);
  EXPECT_EQ(chosen.row, 19);
}

TEST_F(MatcherTest, TheWaitingPieceIsNoObstacleButNotAnEmptyCell) {
  // A stack in columns 7 to 10 from row 5. The pattern puts the square on
  // two blocks and wants the two rows above the square's window empty: at
  // columns 7 to 9 those rows hold the waiting piece.
  Well well = EmptyWell();
  for (int column = 7; column <= 10; ++column)
    for (int row = 5; row <= 20; ++row) well(column, row) = CellBlock;
  const PatternRecord pattern = PatternFromPicture(19, {
                                                           "----------",
                                                           "......----",
                                                           "......----",
                                                           "----oo----",
                                                           "----oo----",
                                                           "----##----",
                                                           "----------",
                                                           "----------",
                                                           "----------",
                                                           "----------",
                                                       });
  const PatternMatch withoutPiece = MatchPattern(pattern, well);
  ASSERT_TRUE(withoutPiece.found);
  EXPECT_EQ(withoutPiece.column, 7);
  EXPECT_EQ(withoutPiece.row, 3);

  const Well waiting = WithEntryPiece(well, 19);
  EXPECT_FALSE(PieceBlocked(7, 3, 19, waiting));
  EXPECT_FALSE(PieceBlocked(5, 1, 19, waiting));  // its own cells
  EXPECT_FALSE(MatchPattern(pattern, waiting).found);

  // So the piece drops straight and its entry marks stay.
  PatternRecord listed = pattern;
  UsePatternList({&listed});
  Well played = waiting;
  const Placement chosen = ChoosePlacement(19, played);
  EXPECT_EQ(chosen.pattern, nullptr);
  EXPECT_EQ(chosen.column, 5);
  EXPECT_EQ(chosen.row, 19);
  EXPECT_EQ(played.cells, waiting.cells);
  EXPECT_EQ(PlayfieldPicture(played, 1, 2), (std::vector<std::string>{"....oo....", "....oo...."}));
}

TEST_F(MatcherTest, PieceBlockedSeesBlocksAndWallsOnly) {
  const Well well = WellFromPicture({"o.........", "#........."});
  EXPECT_FALSE(PieceBlocked(1, 18, 19, well));  // over the piece mark at (1, 19)
  EXPECT_TRUE(PieceBlocked(1, 19, 19, well));   // over the block at (1, 20)
  EXPECT_TRUE(PieceBlocked(10, 1, 19, well));   // reaches into wall column 11
  EXPECT_TRUE(PieceBlocked(3, 20, 19, well));   // reaches into the floor
}

TEST_F(MatcherTest, PieceLandsForPatternUsesThePatternsOrientation) {
  const Well well = EmptyWell();
  EXPECT_FALSE(PieceLandsForPattern(5, 19, nullptr, well));
  const PatternRecord square = PresetPattern(19);
  const PatternRecord upright = PresetPattern(2);
  EXPECT_TRUE(PieceLandsForPattern(5, 19, &square, well));
  EXPECT_FALSE(PieceLandsForPattern(5, 16, &upright, well));
  EXPECT_TRUE(PieceLandsForPattern(5, 17, &upright, well));
}

// Records from a damaged file: unknown orientations are passed over, and
// unknown cell codes agree with nothing.
TEST_F(MatcherTest, UnknownOrientationsAndCellCodesNeverFit) {
  const Well well = EmptyWell();
  PatternRecord unknownOrientation = PresetPattern(19);
  for (int orientation : {0, 20, 255}) {
    unknownOrientation.orientation = static_cast<std::uint8_t>(orientation);
    EXPECT_FALSE(MatchPattern(unknownOrientation, well).found) << orientation;
    EXPECT_FALSE(PieceLandsForPattern(5, 19, &unknownOrientation, well));
  }

  PatternRecord unknownCode = PresetPattern(19);
  unknownCode.Cell(1, 1) = 9;
  EXPECT_FALSE(MatchPattern(unknownCode, well).found);

  PatternRecord preset = PresetPattern(19);
  UsePatternList({&unknownOrientation, &unknownCode, &preset});
  Well played = WithEntryPiece(well, 19);
  const Placement chosen = ChoosePlacement(19, played);
  EXPECT_EQ(chosen.pattern, &preset);
  EXPECT_EQ(chosen.column, 5);
  EXPECT_EQ(chosen.row, 19);
}

}  // namespace
}  // namespace briko
