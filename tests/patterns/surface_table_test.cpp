#include "patterns/surface_table.h"

#include <gtest/gtest.h>

#include <random>

#include "board/movement.h"
#include "patterns/fast_matcher.h"
#include "patterns/matcher.h"
#include "tests/support/random_wells.h"
#include "workbench/situation.h"

namespace briko {
namespace {

// One orientation's situations of a family, with row-filling ones among
// them where it has them, its catch-alls, and in front a few patterns that
// ask for the cells of whole rows or put a piece cell off the piece: the
// table must leave those to another index.
std::vector<PatternRecord> OrientationList(const workbench::Family& family, Orientation o) {
  const workbench::SituationSpace space(family);
  std::vector<PatternRecord> records;
  PatternRecord wholeRow;
  wholeRow.orientation = static_cast<std::uint8_t>(o);
  wholeRow.cells.fill(CellAny);
  for (int c = 1; c <= 10; ++c) wholeRow.Cell(c, 9) = CellSolid;
  records.push_back(wholeRow);
  PatternRecord offPiece = wholeRow;
  offPiece.cells.fill(CellAny);
  offPiece.Cell(1, 1) = CellPiece;
  records.push_back(offPiece);
  int n = 0;
  for (const workbench::Situation& s : space.All())
    if (s.orientation == o && n++ % 3 == 0) records.push_back(space.Pattern(s));
  for (int gaps = workbench::AnyGaps; gaps < 81 && family.filledRows; ++gaps)
    for (int shift = -6; shift <= 6; ++shift)
      for (int rows = 1; rows < 16; rows += 3) {
        workbench::Situation s{o, gaps};
        s.filledRows = rows;
        s.shift = shift;
        if (workbench::SituationSpace::RowsFit(s)) records.insert(records.begin() + static_cast<long>(records.size() / 2), space.Pattern(s));
      }
  for (const workbench::Situation& s : workbench::CatchAlls())
    if (s.orientation == o) records.push_back(space.Pattern(s));
  return records;
}

// Wherever the table tells, it tells the first pattern, covered or not,
// that the game matcher finds to fit there, unless the first is one it
// left to the rest; and in wells without overhangs it tells nearly always.
TEST(SurfaceTable, TellsTheFirstFittingPatternWhereverItTells) {
  const workbench::Family families[] = {{1, 2, 0, 0, 3, 3, false},
                                        {1, 2, 1, 2, 3, 3, true},
                                        {3, 3, 1, 2, 3, 3, false, true, true}};
  std::mt19937 random(2512);
  for (const workbench::Family& family : families) {
    for (const Orientation o : {Orientation{1}, Orientation{7}, Orientation{19}}) {
      const std::vector<PatternRecord> records = OrientationList(family, o);
      std::vector<ListedPattern> listed;
      for (std::size_t i = 0; i < records.size(); ++i) listed.push_back({&records[i], static_cast<int>(i)});
      std::vector<ListedPattern> rest;
      const std::optional<SurfaceTable> table = SurfaceTable::Of(o, listed, rest, PatternSet::MostSurfaceEntries);
      ASSERT_TRUE(table.has_value());
      ASSERT_GE(rest.size(), 2u);
      EXPECT_EQ(rest[0].index, 0) << "the whole row";
      EXPECT_EQ(rest[1].index, 1) << "the piece cell off the piece";
      std::vector<bool> left(records.size());
      for (const ListedPattern& p : rest) left[static_cast<std::size_t>(p.index)] = true;
      int told = 0, cleanPositions = 0, cleanTold = 0;
      for (int trial = 0; trial < 300; ++trial) {
        Well well = test::RandomWell(random);
        if (!PlacePiece(SpawnColumn(o), 1, o, well)) continue;
        bool clean = true;
        for (int column = 1; column <= 10; ++column)
          for (int row = 2; row <= 20; ++row) clean &= !(well(column, row - 1) == CellBlock && well(column, row) == CellEmpty);
        WellView view;
        view.Update(well, true);
        const WellView::Rows rows = view.LandingRows(o);
        for (int column = 1; column <= 10; ++column) {
          const int row = rows[static_cast<std::size_t>(column)];
          if (row == NoRow) continue;
          int first = NoPattern;
          for (std::size_t i = 0; i < records.size() && first == NoPattern; ++i)
            if (!left[i] && PatternFitsAt(column, row, records[i], well)) first = static_cast<int>(i);
          const int tells = table->First(column, row, view.grid);
          if (clean && row > 8) {
            ++cleanPositions;
            cleanTold += tells != SurfaceTable::Unknown;
          }
          if (tells == SurfaceTable::Unknown) continue;
          ++told;
          ASSERT_EQ(tells, first) << "trial " << trial << " column " << column << " row " << row;
        }
      }
      EXPECT_GT(told, 500);
      // Low in a well without overhangs, the piece waiting at the top is out of sight.
      EXPECT_EQ(cleanTold, cleanPositions);
      EXPECT_GT(cleanPositions, 50);
    }
  }
}

}  // namespace
}  // namespace briko
