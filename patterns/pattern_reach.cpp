/*
 * Gathers a pattern's stated columns and rows as bits, whose lowest and highest bound where it can
 * lie.
 */
#include "patterns/pattern_reach.h"

#include <bit>

namespace briko {

PatternReach ReachOf(const StatedCells& stated) {
  PatternReach reach;
  reach.canAgree = stated.canAgree;
  if (stated.columns == 0) return reach;  // only CellAny: it fits wherever the piece rests
  // Stated columns 4 to 6 give shifts -4 to 5; stated rows 4 to 6 give landing rows 0 to 19.
  reach.firstShift = -std::countr_zero(stated.columns);
  reach.lastShift = 11 - (31 - std::countl_zero(stated.columns));
  reach.firstRow = 4 - std::countr_zero(stated.rows);
  reach.lastRow = 25 - (31 - std::countl_zero(stated.rows));
  return reach;
}

PatternReach ReachOf(const PatternRecord& record) {
  StatedCells stated;
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 10; ++r) stated.Add(c, r, record.Cell(c, r));
  return ReachOf(stated);
}

}  // namespace briko
