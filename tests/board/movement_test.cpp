/*
 * Tests the piece operations on a Well: placing, erasing, landing, fixing and removing full rows.
 * Many cases draw the lowest rows as text, the last line being row 20, with '#' for a block, 'o'
 * for a piece mark and '.' for an empty cell. The result is compared as rows read back by
 * PlayfieldPicture or as the whole cells array, which also catches damage to the walls and floor.
 */
#include "board/movement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/well_picture.h"

namespace briko {
namespace {

using test::PlayfieldPicture;
using test::WellFromPicture;

Well EmptyWell() {
  Well well;
  ResetWell(well);
  return well;
}

TEST(PlacePiece, MarksTheFourCellsOnlyWhenAllAreEmpty) {
  Well well = EmptyWell();
  ASSERT_TRUE(PlacePiece(5, 1, 19, well));
  Well expected = EmptyWell();
  // Orientation 19 is the square, placed by its top left cell.
  for (auto [column, row] : {std::pair{5, 1}, {6, 1}, {5, 2}, {6, 2}}) expected(column, row) = CellPiece;
  EXPECT_EQ(well.cells, expected.cells);

  // Its own marks are in the way too, and nothing changes.
  EXPECT_FALSE(PlacePiece(5, 1, 19, well));
  EXPECT_EQ(well.cells, expected.cells);
}

TEST(PlacePiece, RefusesWallsAndBlocksWithoutMarkingAnything) {
  Well well = EmptyWell();
  EXPECT_FALSE(PlacePiece(8, 1, 1, well));  // the fourth cell is in wall column 11
  // Columns 8 to 10 were free, so a PlacePiece that marked cells while still testing them would
  // leave three marks behind here.
  EXPECT_EQ(well.cells, EmptyWell().cells);

  well = WellFromPicture({"......#..."});  // under the last cell of orientation 2 at (7, 17)
  const Well before = well;
  EXPECT_FALSE(PlacePiece(7, 17, 2, well));
  EXPECT_EQ(well.cells, before.cells);
  // One row higher the piece covers rows 16 to 19 and stands right on the block in row 20.
  EXPECT_TRUE(PlacePiece(7, 16, 2, well));
}

TEST(ErasePiece, ClearsOnlyPieceMarks) {
  Well well = WellFromPicture({"....o#....", "....##...."});
  // The square covers one mark and three blocks; just the mark may go.
  ErasePiece(5, 19, 19, well);
  EXPECT_EQ(PlayfieldPicture(well, 19, 20), (std::vector<std::string>{".....#....", "....##...."}));

  // Where the piece was never marked nothing changes.
  const Well before = well;
  ErasePiece(1, 1, 1, well);
  EXPECT_EQ(well.cells, before.cells);
}

TEST(PieceLands, InAnEmptyWellOnlyTheFloorStopsThePiece) {
  const Well well = EmptyWell();
  for (int row = 1; row <= 19; ++row) EXPECT_FALSE(PieceLands(4, row, 1, well)) << row;
  EXPECT_TRUE(PieceLands(4, 20, 1, well));
  // Orientation 2 is four rows tall: from row 17 it reaches 17 + 3 = 20, the last row above the
  // floor.
  for (int row = 1; row <= 16; ++row) EXPECT_FALSE(PieceLands(5, row, 2, well)) << row;
  EXPECT_TRUE(PieceLands(5, 17, 2, well));
}

TEST(PieceLands, TestsTheCellsUnderTheBottomCellsOnly) {
  // Orientation 6 (###, #..) at (5, 10) rests on (5, 12), (6, 11) or (7, 11).
  const struct {
    int column, row;
    bool lands;
  } cases[] = {
      {5, 12, true}, {6, 11, true}, {7, 11, true},
      {5, 11, false},  // a cell of the piece itself
      {6, 12, false}, {8, 11, false}, {4, 12, false}, {5, 13, false},
  };
  // Each round puts a single block into a fresh Well, so the answer depends on that cell alone:
  // (6, 12) is one row too low to stop the piece, (8, 11) one column too far right.
  for (const auto& c : cases) {
    Well well = EmptyWell();
    well(c.column, c.row) = CellBlock;
    EXPECT_EQ(PieceLands(5, 10, 6, well), c.lands) << c.column << ", " << c.row;
  }
}

TEST(PieceLands, PieceMarksCountAsFree) {
  const Well well = WellFromPicture({"....oo....", "....oo...."});
  // From row 17 the square covers rows 17 and 18, with marks directly under it in row 19.
  EXPECT_FALSE(PieceLands(5, 17, 19, well));
  EXPECT_TRUE(PieceLands(5, 19, 19, well));
}

TEST(FixPieceCells, LeavesBlocksAndNoEntryMarks) {
  Well well = EmptyWell();
  ASSERT_TRUE(PlacePiece(5, 1, 19, well));
  // The call names only the final place, yet the marks at the entry must go as well.
  FixPieceCells(5, 19, 19, well);
  EXPECT_EQ(PlayfieldPicture(well, 1, 2), (std::vector<std::string>{"..........", ".........."}));
  EXPECT_EQ(PlayfieldPicture(well, 19, 20), (std::vector<std::string>{"....##....", "....##...."}));
}

// A vertical straight piece (orientation 2) fixed in column 10, rows 16 to
// 19, fills rows 17 and 19; both go, and everything above moves down.
TEST(RemoveRowsFilledBy, RemovesNonAdjacentFullRowsInOneCall) {
  Well well = WellFromPicture({
      "#.........",  // 16
      "#########.",  // 17
      "..#.......",  // 18
      "#########.",  // 19
      "...#......",  // 20
  });
  well(1, 1) = CellBlock;  // the top row moves down too
  FixPieceCells(10, 16, 2, well);
  EXPECT_EQ(RemoveRowsFilledBy(16, 2, well), 2);
  // Row 20 has no full row below it and stays. Old row 18 drops by one to 19, old row 16 by two to
  // 18, and the block from row 1 ends in row 3.
  EXPECT_EQ(PlayfieldPicture(well, 1, 20), (std::vector<std::string>{
                                                "..........", "..........", "#.........",
                                                "..........", "..........", "..........",
                                                "..........", "..........", "..........",
                                                "..........", "..........", "..........",
                                                "..........", "..........", "..........",
                                                "..........", "..........", "#........#",
                                                "..#......#", "...#......"}));
}

TEST(RemoveRowsFilledBy, RemovesAdjacentFullRowsAndKeepsTheWalls) {
  Well well = WellFromPicture({
      "...##.....",  // 17
      ".#########",  // 18
      ".#########",  // 19
      ".#########",  // 20
  });
  FixPieceCells(1, 17, 2, well);
  EXPECT_EQ(RemoveRowsFilledBy(17, 2, well), 3);
  EXPECT_EQ(PlayfieldPicture(well, 19, 20), (std::vector<std::string>{"..........", "#..##....."}));
  // Only old row 17 is left, now in row 20 with blocks in columns 1, 4 and 5; everything else must
  // equal an empty Well, walls included.
  Well walls = EmptyWell();
  walls(1, 20) = walls(4, 20) = walls(5, 20) = CellBlock;
  EXPECT_EQ(well.cells, walls.cells);
}

// A square fixed at columns 5 and 6, rows 19 and 20: only whole rows go.
TEST(RemoveRowsFilledBy, RemovesOnlyTheRowsThePieceFilled) {
  struct Case {
    Well well;
    int rows;
    std::vector<std::string> after;  // rows 17 to 20
  };
  const Case cases[] = {
      {WellFromPicture({"#.........", "..#.......", "####..##..", "####..####"}), 1,
       {"..........", "#.........", "..#.......", "########.."}},
      {WellFromPicture({"#.........", "..#.......", "####..####", "####..####"}), 2,
       {"..........", "..........", "#.........", "..#......."}},
      {WellFromPicture({"#.........", "..#.......", "###...####", "#.##..###."}), 0,
       {"#.........", "..#.......", "###.######", "#.#######."}},
  };
  // Taken by value, because the calls change the Well and the cases are const.
  for (Case c : cases) {
    FixPieceCells(5, 19, 19, c.well);
    EXPECT_EQ(RemoveRowsFilledBy(19, 19, c.well), c.rows);
    EXPECT_EQ(PlayfieldPicture(c.well, 17, 20), c.after) << c.rows << " rows";
  }
}

// A piece's mark counts as filling its cell, as a block does.
TEST(RemoveRowsFilledBy, APieceMarkFillsARowAndAnEmptyWellGivesNothing) {
  Well well = WellFromPicture({"#####oo###"});
  EXPECT_EQ(RemoveRowsFilledBy(20, 1, well), 1);
  EXPECT_EQ(well.cells, EmptyWell().cells);
  // The same call now finds the row empty: the count comes from the cells, not from the place
  // given.
  EXPECT_EQ(RemoveRowsFilledBy(20, 1, well), 0);
}

}  // namespace
}  // namespace briko
