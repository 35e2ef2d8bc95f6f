#pragma once
// Wells and patterns drawn as text, so that fixtures read like the board.
//
// Well pictures give the lowest playfield rows, one string of ten columns a
// row, the last string being row 20; everything above is empty and the walls
// are as after ResetWell. '.' CellEmpty, '#' CellBlock, 'o' CellPiece.
//
// Pattern pictures give all ten rows of ten columns, top row first:
// 'o' CellPiece, '-' CellAny, '.' CellEmpty, '#' CellBlock, 'W' CellWall,
// 'S' CellSolid.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "board/catalogue.h"
#include "board/well.h"
#include "patterns/pattern_record.h"

namespace briko::test {

Well WellFromPicture(std::initializer_list<std::string_view> bottomRows);
// Playfield rows first to last, in the characters of a well picture.
std::vector<std::string> PlayfieldPicture(const Well& well, int firstRow, int lastRow);

PatternRecord PatternFromPicture(Orientation o, std::initializer_list<std::string_view> rows);
// The grid editor's preset: CellAny everywhere, CellPiece under the shape.
PatternRecord PresetPattern(Orientation o);

// Links the patterns in the order given and makes the first the list head.
void UsePatternList(std::initializer_list<PatternRecord*> patterns);

}  // namespace briko::test
