/*
 * Checks the piece catalogue and the cell lists derived from it for each orientation. Shapes are
 * read cell by cell into sets, moved to a common corner and turned, so that the tests can compare
 * forms whatever their place in the 4 by 4 box. Offsets, entry columns and cell steps are then
 * checked against those same shapes or against short tables.
 */
#include "board/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/piece_cells.h"

namespace briko {
namespace {

using CellSet = std::set<std::pair<int, int>>;  // (shape row, shape column)

CellSet ShapeCells(Orientation o) {
  CellSet cells;
  for (int m = 1; m <= 4; ++m)
    for (int k = 1; k <= 4; ++k)
      if (ShapeCell(o, m, k)) cells.insert({m, k});
  return cells;
}

// The shape moved to the top-left corner, so that shapes compare by form.
CellSet Normalised(const CellSet& cells) {
  // 4 is the highest row and column, so the first cells can only lower it.
  int top = 4, left = 4;
  for (auto [m, k] : cells) top = std::min(top, m), left = std::min(left, k);
  CellSet moved;
  for (auto [m, k] : cells) moved.insert({m - top, k - left});
  return moved;
}

CellSet TurnedClockwise(const CellSet& cells) {
  CellSet turned;
  // A quarter turn makes the row the new column, reversed: (0, 0) and (1, 0) become (0, 0) and (0,
  // -1). Normalised then shifts the negative column back to 0.
  for (auto [m, k] : cells) turned.insert({k, -m});
  return Normalised(turned);
}

std::set<CellSet> AllTurns(const CellSet& cells) {
  std::set<CellSet> turns;
  CellSet shape = Normalised(cells);
  // The set drops repeats, so a shape that looks the same after half a turn leaves two entries and
  // a square one.
  for (int i = 0; i < 4; ++i) turns.insert(shape), shape = TurnedClockwise(shape);
  return turns;
}

TEST(Catalogue, EveryShapeHasFourCellsAndOneInItsTopRow) {
  for (Orientation o = 1; o <= OrientationCount; ++o) {
    const CellSet cells = ShapeCells(o);
    EXPECT_EQ(cells.size(), 4u) << "orientation " << o;
    EXPECT_TRUE(ShapeCell(o, 1, 1) || ShapeCell(o, 1, 2) || ShapeCell(o, 1, 3) || ShapeCell(o, 1, 4))
        << "orientation " << o;
  }
}

TEST(Catalogue, OrientationsBelongToTheirTypes) {
  // Row by row the orientations of types 1 to 7, which together cover 1 to 19 once each.
  const std::vector<std::vector<Orientation>> byType = {
      {1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}, {11, 12}, {13, 14}, {15, 16, 17, 18}, {19}};
  for (PieceType type = 1; type <= PieceTypeCount; ++type)
    for (Orientation o : byType[type - 1]) EXPECT_EQ(TypeOf(o), type) << "orientation " << o;
}

TEST(Catalogue, OrientationsOfATypeAreTheDistinctTurnsOfOneShape) {
  for (Orientation o = 1; o <= OrientationCount; ++o) {
    for (Orientation other = 1; other <= OrientationCount; ++other) {
      // Orientation other is some turn of orientation o. This has to hold exactly when the types
      // agree, so it also catches two types sharing a form.
      const bool sameForm = AllTurns(ShapeCells(o)).count(Normalised(ShapeCells(other))) == 1;
      EXPECT_EQ(sameForm, TypeOf(o) == TypeOf(other)) << o << " against " << other;
      if (o != other) {
        // Two orientations of equal form would be duplicates under different numbers.
        EXPECT_NE(Normalised(ShapeCells(o)), Normalised(ShapeCells(other)));
      }
    }
  }
}

TEST(Catalogue, ColumnOffsetCountsTheEmptyColumnsLeftOfThePiece) {
  for (Orientation o = 1; o <= OrientationCount; ++o) {
    int left = 4;
    for (auto [m, k] : ShapeCells(o)) left = std::min(left, k);
    EXPECT_EQ(ColumnOffsetOf(o), left - 1) << "orientation " << o;
    // Orientation 1 lies across all four columns and has no empty one; the others start in column
    // 2.
    EXPECT_EQ(ColumnOffsetOf(o), o == 1 ? 0 : 1);
  }
}

TEST(Catalogue, EveryPieceEntersWithItsBoxAtColumnFour) {
  EXPECT_EQ(SpawnColumn(1), 4);
  for (Orientation o = 2; o <= OrientationCount; ++o) EXPECT_EQ(SpawnColumn(o), 5);
  // The entry column is that of the piece's leftmost cells, so taking off the offset gives the
  // box: 5 - 1 = 4.
  for (Orientation o = 1; o <= OrientationCount; ++o) EXPECT_EQ(SpawnColumn(o) - ColumnOffsetOf(o), 4);
}

TEST(PieceCells, StepsMatchTheShapeInColumnOrder) {
  for (Orientation o = 1; o <= OrientationCount; ++o) {
    // Columns are the outer loop because the order is compared too: left to right, and top to
    // bottom within a column.
    std::vector<std::pair<int, int>> expected;  // (column step, row step)
    for (int k = 1; k <= 4; ++k)
      for (int m = 1; m <= 4; ++m)
        if (ShapeCell(o, m, k)) expected.push_back({k - 1 - ColumnOffsetOf(o), m - 1});
    std::vector<std::pair<int, int>> steps;
    for (CellStep cell : PieceCells(o)) steps.push_back({cell.columnStep, cell.rowStep});
    EXPECT_EQ(steps, expected) << "orientation " << o;
  }
}

TEST(PieceCells, BottomCellsAreTheLowestOfEachShapeColumn) {
  struct Case {
    Orientation o;
    std::vector<std::pair<int, int>> bottom;  // (column step, row step)
  };
  // One entry per occupied column. In orientation 12 the first column reaches down to row step 2
  // and the second only to 1.
  const Case cases[] = {
      {1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {2, {{0, 3}}},
      {6, {{0, 1}, {1, 0}, {2, 0}}},
      {12, {{0, 2}, {1, 1}}},
      {19, {{0, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> bottom;
    for (CellStep cell : BottomCells(c.o)) bottom.push_back({cell.columnStep, cell.rowStep});
    EXPECT_EQ(bottom, c.bottom) << "orientation " << c.o;
  }
}

}  // namespace
}  // namespace briko
