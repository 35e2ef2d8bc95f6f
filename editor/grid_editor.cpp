#include "editor/grid_editor.h"

#include <memory>
#include <string>

#include "board/well_drawing.h"
#include "editor/grid_places.h"
#include "editor/pattern_list_edit.h"
#include "fonts/bitmap_font.h"
#include "mouse/mouse.h"
#include "patterns/matcher.h"
#include "patterns/pattern_list.h"
#include "platform/pc/pc.h"
#include "screen/screen.h"

namespace briko {

std::uint8_t SelectedCode = 5;

namespace {

Palette ScreenPalette;  // of the picture on the screen

constexpr std::uint8_t OpeningCode = 5;

// The legend's number, in the colours of the score: the row count's ink is
// the selected mark's colour, which this screen lights.
constexpr std::int16_t LegendTextPaper = 7;
constexpr std::int16_t LegendTextInk = 24;

struct ReleaseRecord {
  void operator()(PatternRecord* record) const { ReleasePatternRecord(record); }
};

int SwatchAt(int x, int y) {
  for (int k = 1; k <= SwatchCount; ++k)
    if (SwatchClickAreas[k - 1].Holds(x, y)) return k;
  return 0;
}

void PaintCell(PatternRecord& pattern, int x, int y) {
  const int column = (x - 107) / GridCellSize + 1;
  const int row = (y - 27) / GridCellSize + 1;
  if (pattern.Cell(column, row) == CellPiece) return;  // the piece's own cells stay as the preset put them
  pattern.Cell(column, row) = SelectedCode;
  DrawGridCell(pattern, column, row, true);
}

// [editor-legend] The picture cannot know which piece is edited, and a
// fixed one beside the grid would mislead. The shape in the grid's colours, and
// the number that the workbench names patterns by. An orientation the
// catalogue lacks (from a damaged file) shows no shape.
void DrawLegend(std::uint8_t orientation) {
  for (int m = 1; m <= 4; ++m)
    for (int k = 1; k <= 4; ++k) {
      const bool piece = KnownOrientation(orientation) && ShapeCell(orientation, m, k);
      DrawColour = CellDrawColour(piece ? CellPiece : CellAny);
      const std::int16_t x = static_cast<std::int16_t>(LegendShapeCorner.x + (k - 1) * LegendCellSize);
      const std::int16_t y = static_cast<std::int16_t>(LegendShapeCorner.y + (m - 1) * LegendCellSize);
      FillRect(x, y, x + LegendCellSize - 1, y + LegendCellSize - 1);
    }
  std::string number = std::to_string(orientation);
  number.resize(LegendNumberGlyphs, ' ');
  SampleFont.SetColours(LegendTextPaper, LegendTextInk);
  SampleFont.SetDrawTarget(1);
  SampleFont.DrawText(LegendNumberCorner.x, LegendNumberCorner.y, number, true);
}

}  // namespace

void PresetPattern(Orientation orientation, PatternRecord& pattern) {
  pattern.next = nullptr;
  pattern.prev = nullptr;
  pattern.orientation = static_cast<std::uint8_t>(orientation);
  pattern.cells.fill(CellAny);
  for (int v = 1; v <= 4; ++v)
    for (int u = 1; u <= 4; ++u)
      if (ShapeCell(orientation, v, u)) pattern.Cell(u + 3, v + 3) = CellPiece;
}

void DrawGridCell(const PatternRecord& pattern, int column, int row, bool hidePointer) {
  if (hidePointer) Mouse.HidePointer();
  DrawColour = CellDrawColour(pattern.Cell(column, row));
  const ScreenPoint corner = GridCellCorner(column, row);
  FillRect(corner.x, corner.y, corner.x + GridCellSize - 1, corner.y + GridCellSize - 1);
  if (hidePointer) Mouse.ShowPointer();
}

void DrawGrid(const PatternRecord& pattern) {
  for (int column = 1; column <= 10; ++column)
    for (int row = 1; row <= 10; ++row) DrawGridCell(pattern, column, row, false);
}

void DrawSwatchMark(int swatch, std::int16_t colour) {
  if (swatch < 1 || swatch > SwatchCount) return;
  const ScreenPoint corner = SwatchMarkCorners[swatch - 1];
  DrawColour = colour;
  FillRect(corner.x, corner.y, corner.x + SwatchMarkSize - 1, corner.y + SwatchMarkSize - 1);
  if (colour != SelectedMarkColour) return;
  std::uint8_t* screen = pc::ScreenMemory();
  for (int dy = 0; dy < SwatchMarkSize; ++dy)
    for (int dx = 0; dx < SwatchMarkSize; ++dx)
      if (ArrowPixel(dx, dy)) screen[(corner.y + dy) * pc::ScreenWidth + corner.x + dx] = PlainMarkColour;
}

void MoveSwatchMark(int oldSwatch, int newSwatch) {
  Mouse.HidePointer();
  DrawSwatchMark(oldSwatch, PlainMarkColour);
  DrawSwatchMark(newSwatch, SelectedMarkColour);
  Mouse.ShowPointer();
}

void RunGridEditor(Orientation orientation) {
  // No fade-out first: the new picture appears in the browser's colours,
  // and the fade-in then starts from black.
  Mouse.HidePointer();
  ShowPicture("CLPBOARD.PIC", "CLPBOARD.PAL", ScreenPalette);

  std::unique_ptr<PatternRecord, ReleaseRecord> working(AllocatePatternRecord());
  if (orientation == 0)
    CopyPatternContent(*CurrentPattern, *working);
  else
    PresetPattern(orientation, *working);
  DrawGrid(*working);
  DrawLegend(working->orientation);
  Mouse.ShowPointer();

  SelectedCode = OpeningCode;
  MoveSwatchMark(OpeningCode, OpeningCode);
  for (;;) {
    std::int16_t x, y;
    Mouse.WaitForClick(x, y);
    const std::uint8_t oldCode = SelectedCode;
    if (int swatch = SwatchAt(x, y); swatch != 0)
      SelectedCode = static_cast<std::uint8_t>(swatch);
    else if (GridExitArea.Holds(x, y))
      break;
    if (SelectedCode != oldCode) MoveSwatchMark(oldCode, SelectedCode);
    if (GridClickArea.Holds(x, y)) PaintCell(*working, x, y);
  }

  CopyPatternContent(*working, *CurrentPattern);
  working.reset();
  Mouse.HidePointer();
  ShowPicture("EDITOR.PIC", "EDITOR.PAL", ScreenPalette);
  Mouse.ShowPointer();
}

}  // namespace briko
