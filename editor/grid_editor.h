#pragma once
// The grid editor: one pattern drawn cell by cell on a private copy, whose
// result always replaces CurrentPattern. The PatternList is not touched.
#include <cstdint>

#include "board/catalogue.h"
#include "patterns/pattern_record.h"

namespace briko {

// The code a click on a cell writes, 1 to 5; 5 at every opening.
extern std::uint8_t SelectedCode;

// Orientation 0 edits a copy of CurrentPattern, which must not be empty;
// 1 to 19 starts from the preset of that orientation. Called with the
// browser screen showing; returns with "EDITOR.PIC" faded in again and the
// pointer shown.
void RunGridEditor(Orientation orientation);

// A new pattern: CellAny everywhere but on the cells of the orientation's
// shape, which hold CellPiece, its 4 by 4 box on columns and rows 4 to 7.
void PresetPattern(Orientation orientation, PatternRecord& pattern);

void DrawGridCell(const PatternRecord& pattern, int column, int row, bool hidePointer);
// The caller hides the pointer around it.
void DrawGrid(const PatternRecord& pattern);

// Colour 16 draws a plain mark, 19 a selected one; other swatches than 1 to
// 5 draw nothing.
void DrawSwatchMark(int swatch, std::int16_t colour);
void MoveSwatchMark(int oldSwatch, int newSwatch);

}  // namespace briko
