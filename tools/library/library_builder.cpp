#include "tools/library/library_builder.h"

#include <algorithm>
#include <cmath>

#include "board/well.h"
#include "workbench/pattern_text.h"

namespace briko::library {

namespace {

// One column of a piece's shape: its shape column and the shape rows of its
// top and bottom cells (1 to 4).
struct PieceColumn {
  int shapeColumn = 0;
  int top = 0;
  int bottom = 0;
};

std::vector<PieceColumn> PieceColumns(Orientation o) {
  std::vector<PieceColumn> columns;
  for (int k = 1; k <= 4; ++k) {
    PieceColumn column{k, 0, 0};
    for (int m = 1; m <= 4; ++m) {
      if (!ShapeCell(o, m, k)) continue;
      if (column.top == 0) column.top = m;
      column.bottom = m;
    }
    if (column.top != 0) columns.push_back(column);
  }
  return columns;
}

// The classes a neighbour is told apart by, up to `rows` higher or lower.
std::vector<Side> SeenSides(int rows) {
  std::vector<Side> sides{{Side::Wall}, {Side::Column, rows, Side::Open}};
  for (int d = rows - 1; d > -rows; --d) sides.push_back({Side::Column, d, d});
  sides.push_back({Side::Column, -Side::Open, -rows});
  return sides;
}

// The height the cost assumes for a neighbour column of a class.
int SideHeight(const Side& side) {
  if (side.lowest == -Side::Open) return side.highest;
  return side.lowest;
}

// The model of the well around a placement: the piece's columns with a
// neighbour on either side, rows counted downwards from the top of the
// piece's shape box. Rows above ModelTop are empty, rows from ModelBottom
// down are filled.
constexpr int ModelTop = -8;
constexpr int ModelBottom = 10;

struct Model {
  // filled[j][y - ModelTop]: column j (0 the left neighbour), row y.
  std::vector<std::vector<bool>> filled;
  std::vector<bool> known;  // false for an unseen neighbour

  bool Filled(int j, int y) const { return y >= ModelBottom || (y >= ModelTop && filled[j][y - ModelTop]); }
  void FillFrom(int j, int y) {
    for (int row = std::max(y, ModelTop); row < ModelBottom; ++row) filled[j][row - ModelTop] = true;
  }
};

struct Features {
  double rowChanges = 0, columnChanges = 0, holes = 0, wells = 0;
};

Features Measure(const Model& model, int pieceColumns) {
  Features f;
  const int width = pieceColumns + 2;
  for (int y = ModelTop; y < ModelBottom; ++y)
    for (int j = 0; j + 1 < width; ++j)
      if (model.known[j] && model.known[j + 1] && model.Filled(j, y) != model.Filled(j + 1, y)) ++f.rowChanges;
  for (int j = 1; j <= pieceColumns; ++j) {
    bool covered = false;
    for (int y = ModelTop; y < ModelBottom; ++y) {
      if (model.Filled(j, y) != model.Filled(j, y + 1)) ++f.columnChanges;
      if (model.Filled(j, y)) covered = true;
      else if (covered) ++f.holes;
    }
  }
  // A well cell counts once for itself and once for every well cell above
  // it in the same run, so deep wells cost much more. Beyond a neighbour
  // the model knows nothing; it takes the worse case, a higher column.
  const auto filledBeside = [&](int j, int y) { return j < 0 || j >= width || (model.known[j] && model.Filled(j, y)); };
  for (int j = 0; j < width; ++j) {
    if (!model.known[j]) continue;
    int run = 0;
    for (int y = ModelTop; y < ModelBottom; ++y) {
      const bool well = !model.Filled(j, y) && filledBeside(j - 1, y) && filledBeside(j + 1, y);
      run = well ? run + 1 : (model.Filled(j, y) ? 0 : run);
      if (well) f.wells += run;
    }
  }
  return f;
}

double SituationCost(const Situation& s, const Weights& weights) {
  const std::vector<PieceColumn> columns = PieceColumns(s.orientation);
  const int count = static_cast<int>(columns.size());
  Model model;
  model.filled.assign(count + 2, std::vector<bool>(ModelBottom - ModelTop, false));
  model.known.assign(count + 2, true);
  for (int i = 0; i < count; ++i) model.FillFrom(i + 1, columns[i].bottom + s.gaps[i]);
  int lowest = 0;
  for (const PieceColumn& column : columns) lowest = std::max(lowest, column.bottom - 1);
  double standing = 0;
  int seen = 0;
  const auto side = [&](const Side& neighbour, int j, const PieceColumn& edge) {
    if (neighbour.kind == Side::Unseen) {
      model.known[j] = false;
      return;
    }
    if (neighbour.kind == Side::Wall) {
      model.FillFrom(j, ModelTop);
      return;
    }
    const int surface = (edge.top - 1) - SideHeight(neighbour);
    model.FillFrom(j, surface);
    standing += surface - lowest;
    ++seen;
  };
  side(s.left, 0, columns.front());
  side(s.right, count + 1, columns.back());
  const Features before = Measure(model, count);
  for (int m = 1; m <= 4; ++m)
    for (int i = 0; i < count; ++i)
      if (ShapeCell(s.orientation, m, columns[i].shapeColumn)) model.filled[i + 1][m - 1 - ModelTop] = true;
  const Features after = Measure(model, count);
  double cost = weights.rowChange * (after.rowChanges - before.rowChanges) +
                weights.columnChange * (after.columnChanges - before.columnChanges) +
                weights.hole * (after.holes - before.holes) + weights.well * (after.wells - before.wells);
  // Rows the lowest cell stands above the neighbours, on average.
  if (seen > 0) cost += weights.landing * (standing / seen);
  return cost;
}

// The gap vectors of a piece with `count` columns that rest on something.
std::vector<std::vector<int>> GapVectors(int count) {
  std::vector<std::vector<int>> vectors;
  std::vector<int> gaps(count, 0);
  while (true) {
    if (std::find(gaps.begin(), gaps.end(), 0) != gaps.end()) vectors.push_back(gaps);
    int i = 0;
    while (i < count && gaps[i] == 2) gaps[i++] = 0;
    if (i == count) break;
    ++gaps[i];
  }
  return vectors;
}

int HoleCount(const std::vector<int>& gaps) {
  int holes = 0;
  for (int g : gaps) holes += g;
  return holes;
}

// Conditions on pattern column c for a neighbour of class `side`, against
// the edge column's top at pattern row top. A neighbour that may stand
// higher without bound is asked for a block, so that the wall is not taken
// for one; the others may stand on the floor.
void PaintSide(PatternRecord& p, int c, int top, const Side& side) {
  if (side.kind == Side::Unseen) return;
  if (side.kind == Side::Wall) {
    p.Cell(c, top) = CellWall;
    return;
  }
  if (side.lowest != -Side::Open) p.Cell(c, top - side.lowest) = side.highest == Side::Open ? CellBlock : CellSolid;
  if (side.highest != Side::Open) p.Cell(c, top - side.highest - 1) = CellEmpty;
}

std::string SideText(const Side& side) {
  if (side.kind == Side::Unseen) return "unseen";
  if (side.kind == Side::Wall) return "wall";
  const auto rows = [](int d) { return d > 0 ? std::to_string(d) + " higher" : std::to_string(-d) + " lower"; };
  if (side.highest == Side::Open) return std::to_string(side.lowest) + "+ higher";
  if (side.lowest == -Side::Open) return std::to_string(-side.highest) + "+ lower";
  return side.lowest == 0 ? "level" : rows(side.lowest);
}

std::string GapText(const std::vector<int>& gaps) {
  if (HoleCount(gaps) == 0) return "rests on every column";
  std::string text = "gaps under its columns";
  for (int g : gaps) {
    text += ' ';
    text += g == 2 ? "2+" : std::to_string(g);
  }
  return text;
}

std::string CostText(double cost) {
  const double rounded = std::round(cost * 100) / 100;
  std::string text = std::to_string(rounded);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

}  // namespace

std::vector<Situation> LibrarySituations(const Weights& weights) {
  std::vector<Situation> seen, unseen;
  for (Orientation o = 1; o <= OrientationCount; ++o) {
    const int count = static_cast<int>(PieceColumns(o).size());
    for (const std::vector<int>& gaps : GapVectors(count)) {
      unseen.push_back({o, gaps, {}, {}, 0});
      if (HoleCount(gaps) > weights.holesWithNeighbours) continue;
      for (const Side& left : SeenSides(weights.sideRows))
        for (const Side& right : SeenSides(weights.sideRows)) seen.push_back({o, gaps, left, right, 0});
    }
  }
  for (std::vector<Situation>* part : {&seen, &unseen}) {
    for (Situation& s : *part) s.cost = SituationCost(s, weights);
    std::stable_sort(part->begin(), part->end(),
                     [](const Situation& a, const Situation& b) { return a.cost < b.cost; });
  }
  seen.insert(seen.end(), unseen.begin(), unseen.end());
  return seen;
}

PatternRecord SituationPattern(const Situation& s) {
  PatternRecord p;
  p.orientation = static_cast<std::uint8_t>(s.orientation);
  p.cells.fill(CellAny);
  for (int m = 1; m <= 4; ++m)
    for (int k = 1; k <= 4; ++k)
      if (ShapeCell(s.orientation, m, k)) p.Cell(k + 3, m + 3) = CellPiece;
  const std::vector<PieceColumn> columns = PieceColumns(s.orientation);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const int c = columns[i].shapeColumn + 3;
    const int under = columns[i].bottom + 4;
    switch (s.gaps[i]) {
      case 0: p.Cell(c, under) = CellSolid; break;
      case 1: p.Cell(c, under) = CellEmpty; p.Cell(c, under + 1) = CellSolid; break;
      default: p.Cell(c, under) = CellEmpty; p.Cell(c, under + 1) = CellEmpty; break;
    }
  }
  const PieceColumn& first = columns.front();
  const PieceColumn& last = columns.back();
  PaintSide(p, first.shapeColumn + 2, first.top + 3, s.left);
  PaintSide(p, last.shapeColumn + 4, last.top + 3, s.right);
  return p;
}

std::string LibraryText(const std::vector<Situation>& situations) {
  std::string text = "; The default pattern library of briko: " + std::to_string(situations.size()) +
                     " patterns, written by briko-library\n"
                     "; (tools/library). docs/pattern-library.md explains how it is built.\n";
  for (const Situation& s : situations) {
    const PatternRecord p = SituationPattern(s);
    text += "\norientation " + std::to_string(s.orientation) + "  ; " + GapText(s.gaps);
    if (s.left.kind != Side::Unseen || s.right.kind != Side::Unseen)
      text += "; left " + SideText(s.left) + ", right " + SideText(s.right);
    text += "; cost " + CostText(s.cost) + "\n";
    for (int r = 1; r <= 10; ++r) {
      for (int c = 1; c <= 10; ++c) text += workbench::CellCharacter(p.Cell(c, r));
      text += '\n';
    }
  }
  return text;
}

}  // namespace briko::library
