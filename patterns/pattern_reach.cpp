#include "patterns/pattern_reach.h"

#include <algorithm>

namespace briko {

PatternReach ReachOf(const PatternRecord& record) {
  PatternReach reach;
  int firstColumn = 11, lastColumn = 0, firstPatternRow = 11, lastPatternRow = 0;
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      const std::uint8_t code = record.Cell(c, r);
      if (code == CellAny) continue;
      if (AgreeingClasses(code) == 0) reach.canAgree = false;
      firstColumn = std::min(firstColumn, c);
      lastColumn = std::max(lastColumn, c);
      firstPatternRow = std::min(firstPatternRow, r);
      lastPatternRow = std::max(lastPatternRow, r);
    }
  }
  if (lastColumn == 0) return reach;  // only CellAny: it fits wherever the piece rests
  reach.firstShift = -firstColumn;
  reach.lastShift = 11 - lastColumn;
  reach.firstRow = 4 - firstPatternRow;
  reach.lastRow = 25 - lastPatternRow;
  return reach;
}

}  // namespace briko
