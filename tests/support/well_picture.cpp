/*
 * Converts between rows of text and cell grids for test fixtures, and builds and links pattern
 * records. Reading is strict: an unlisted character or a row that is not ten wide throws
 * std::invalid_argument. Cells are addressed column first and from 1, so string index 0 is column
 * 1.
 */
#include "tests/support/well_picture.h"

#include <stdexcept>

#include "patterns/pattern_list.h"

namespace briko::test {

namespace {
std::uint8_t WellCode(char symbol) {
  switch (symbol) {
    case '.': return CellEmpty;
    case '#': return CellBlock;
    case 'o': return CellPiece;
    default: throw std::invalid_argument(std::string("well picture symbol ") + symbol);
  }
}

char WellSymbol(std::uint8_t code) {
  switch (code) {
    case CellEmpty: return '.';
    case CellBlock: return '#';
    case CellPiece: return 'o';
    // WellCode rejects '?', so a picture showing one can't be read back.
    default: return '?';
  }
}

std::uint8_t PatternCode(char symbol) {
  switch (symbol) {
    case 'o': return CellPiece;
    case '-': return CellAny;
    case '.': return CellEmpty;
    case '#': return CellBlock;
    case 'W': return CellWall;
    case 'S': return CellSolid;
    default: throw std::invalid_argument(std::string("pattern picture symbol ") + symbol);
  }
}

void RequireWidth(std::string_view line) {
  if (line.size() != 10) throw std::invalid_argument("picture rows are ten cells wide: " + std::string(line));
}
}  // namespace

Well WellFromPicture(std::initializer_list<std::string_view> bottomRows) {
  Well well;
  // The loop writes only columns 1 to 10 of the given rows; all else keeps its reset state.
  ResetWell(well);
  // Two strings start at 21 - 2 = 19 and fill rows 19 and 20.
  int row = 21 - static_cast<int>(bottomRows.size());
  for (std::string_view line : bottomRows) {
    RequireWidth(line);
    for (int column = 1; column <= 10; ++column) well(column, row) = WellCode(line[column - 1]);
    ++row;
  }
  return well;
}

std::vector<std::string> PlayfieldPicture(const Well& well, int firstRow, int lastRow) {
  std::vector<std::string> rows;
  for (int row = firstRow; row <= lastRow; ++row) {
    std::string line;
    for (int column = 1; column <= 10; ++column) line += WellSymbol(well(column, row));
    rows.push_back(line);
  }
  return rows;
}

PatternRecord PatternFromPicture(Orientation o, std::initializer_list<std::string_view> rows) {
  if (rows.size() != 10) throw std::invalid_argument("pattern pictures have ten rows");
  PatternRecord pattern;
  pattern.orientation = static_cast<std::uint8_t>(o);
  int r = 1;
  for (std::string_view line : rows) {
    RequireWidth(line);
    for (int c = 1; c <= 10; ++c) pattern.Cell(c, r) = PatternCode(line[c - 1]);
    ++r;
  }
  return pattern;
}

PatternRecord PresetPattern(Orientation o) {
  PatternRecord pattern;
  pattern.orientation = static_cast<std::uint8_t>(o);
  pattern.cells.fill(CellAny);
  // The offset of 3 puts the four by four shape box on columns and rows 4 to 7.
  for (int m = 1; m <= 4; ++m)
    for (int k = 1; k <= 4; ++k)
      if (ShapeCell(o, m, k)) pattern.Cell(k + 3, m + 3) = CellPiece;
  return pattern;
}

// Links the caller's own records, so they must outlive the list. An empty argument leaves the head
// null; a record given twice in a row would point to itself.
void UsePatternList(std::initializer_list<PatternRecord*> patterns) {
  PatternRecord* last = nullptr;
  PatternListHead = nullptr;
  for (PatternRecord* pattern : patterns) {
    pattern->prev = last;
    // Clears any link from an earlier list, so the last record ends this one.
    pattern->next = nullptr;
    if (last == nullptr) PatternListHead = pattern;
    else last->next = pattern;
    last = pattern;
  }
}

}  // namespace briko::test
