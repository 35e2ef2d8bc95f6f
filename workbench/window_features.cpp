#include "workbench/window_features.h"

#include "board/piece_cells.h"

namespace briko::workbench {

namespace {

constexpr int Size = 10;

// The window's cells, true where filled. Above the playfield it is open
// sky; beside it and below it, wall.
struct Window {
  std::array<std::array<bool, Size>, Size> filled{};  // [column][row], from 0
  std::array<bool, Size> playfield{};                // columns inside the playfield

  bool At(int c, int r) const { return c < 0 || c >= Size ? true : r < 0 ? false : r >= Size || filled[c][r]; }
};

Features Measure(const Window& w) {
  Features f{};
  for (int r = 0; r < Size; ++r)
    for (int c = 0; c + 1 < Size; ++c) f[RowTransitions] += w.At(c, r) != w.At(c + 1, r);
  for (int c = 0; c < Size; ++c) {
    bool covered = false;
    int run = 0;
    for (int r = 0; r < Size; ++r) {
      if (r + 1 < Size) f[ColumnTransitions] += w.At(c, r) != w.At(c, r + 1);
      if (w.At(c, r)) {
        covered = true;
        run = 0;
        continue;
      }
      if (covered) ++f[Holes];
      if (w.At(c - 1, r) && w.At(c + 1, r)) f[WellCells] += ++run;
      else run = 0;
    }
  }
  return f;
}

}  // namespace

Features WindowFeatures(Orientation o, int column, int row, const Well& well) {
  const int firstColumn = column - ColumnOffsetOf(o) - 3;
  const int firstRow = row - 3;
  Window before;
  for (int c = 0; c < Size; ++c) {
    const int wc = firstColumn + c;
    before.playfield[c] = wc >= 1 && wc <= 10;
    for (int r = 0; r < Size; ++r) {
      const int wr = firstRow + r;
      if (wr < 1) continue;
      if (!before.playfield[c] || wr > 20) {
        before.filled[c][r] = true;
        continue;
      }
      const std::uint8_t code = well(wc, wr);
      before.filled[c][r] = code == CellBlock || code == CellWall;
    }
  }
  Window after = before;
  int lowest = 0;
  for (const CellStep cell : PieceCells(o)) {
    const int c = 3 + ColumnOffsetOf(o) + cell.columnStep, r = 3 + cell.rowStep;
    after.filled[c][r] = true;
    lowest = r > lowest ? r : lowest;
  }
  Features change{};
  int columns = 0;
  for (int c = 0; c < Size; ++c) {
    if (!before.playfield[c]) continue;
    int top = 0;
    while (top < Size && !before.filled[c][top]) ++top;
    change[LandingHeight] += top - 1 - lowest;
    ++columns;
  }
  // In tenths of a row, so that windows at the wall compare with the others.
  change[LandingHeight] = change[LandingHeight] * 10 / columns;
  // Rows the piece fills, as far as the window shows them, are removed.
  for (int r = 3; r < 7; ++r) {
    bool full = true;
    for (int c = 0; c < Size && full; ++c) full = !before.playfield[c] || after.filled[c][r];
    if (!full) continue;
    int pieceCells = 0;
    for (int c = 0; c < Size; ++c) pieceCells += after.filled[c][r] && !before.filled[c][r];
    if (pieceCells == 0) continue;
    ++change[RowsRemoved];
    change[ErodedCells] += pieceCells;
    for (int c = 0; c < Size; ++c) {
      if (!after.playfield[c]) continue;
      // The cell that comes down into the window's top row is unseen; it is
      // taken to be like the one below it.
      for (int above = r; above > 0; --above) after.filled[c][above] = after.filled[c][above - 1];
    }
  }
  change[ErodedCells] *= change[RowsRemoved];
  const Features a = Measure(after), b = Measure(before);
  for (Feature k : {RowTransitions, ColumnTransitions, Holes, WellCells}) change[k] = a[k] - b[k];
  return change;
}

double Value(const Weights& weights, const Features& features) {
  double value = 0;
  for (int k = 0; k < FeatureCount; ++k) value += weights[k] * features[k];
  return value;
}

}  // namespace briko::workbench
