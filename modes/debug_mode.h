#pragma once
// Debug mode: automatic play one piece per click, showing the pattern that
// decided each placement and counting the rows removed.
#include <cstdint>

#include "screen/click_area.h"

namespace briko {

// Rows removed since entry.
extern std::int16_t RowsRemovedTotal;

// The two click areas; they do not overlap, and the band between them
// (y 162 to 170) belongs to neither.
constexpr ClickArea NextPieceArea = ClickArea::Between(178, 145, 263, 162);  // x 179 to 262, y 146 to 161
constexpr ClickArea LeaveArea = ClickArea::Between(178, 170, 263, 190);      // x 179 to 262, y 171 to 189

// Draws the count, four digits at least, at its place beside the well.
void ShowRowCount(std::int16_t count);

// Menu choice 2. Entered on a black screen with the pointer hidden; returns
// with the pointer hidden, at once when a piece finds the well full.
void DebugMode();

}  // namespace briko
