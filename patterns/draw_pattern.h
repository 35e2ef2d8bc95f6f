#pragma once
// A pattern as a small picture of coloured cells.
#include <cstdint>

#include "board/well_drawing.h"
#include "patterns/pattern_record.h"

namespace briko {

// Fills 10 by 10 cells of cellWidth by cellHeight pixels, side by side, from
// (x, y), in the colours of the current ColourSet. None, or an empty record,
// is drawn all in the colour of CellAny, as is any unknown cell code.
void DrawPattern(const PatternRecord* pattern, std::int16_t x, std::int16_t y, bool hidePointer,
                 std::int16_t cellWidth, std::int16_t cellHeight);

}  // namespace briko
