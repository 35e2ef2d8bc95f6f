#include "workbench/situation.h"

#include <algorithm>
#include <bit>

#include "patterns/matcher.h"
#include "patterns/pattern_reach.h"

namespace briko::workbench {

namespace {

// A column of a piece's shape: its shape column and the shape rows of its
// top and bottom cells.
struct PieceColumn {
  int shapeColumn = 0, top = 0, bottom = 0;
};

struct Shape {
  std::array<PieceColumn, 4> columns{};
  int width = 0;
};

const Shape& ShapeOf(Orientation o) {
  static const std::array<Shape, OrientationCount> shapes = [] {
    std::array<Shape, OrientationCount> all{};
    for (Orientation o = 1; o <= OrientationCount; ++o) {
      Shape& shape = all[o - 1];
      for (int k = 1; k <= 4; ++k) {
        PieceColumn column{k, 0, 0};
        for (int m = 1; m <= 4; ++m) {
          if (!ShapeCell(o, m, k)) continue;
          if (column.top == 0) column.top = m;
          column.bottom = m;
        }
        if (column.top != 0) shape.columns[shape.width++] = column;
      }
    }
    return all;
  }();
  return shapes[o - 1];
}

std::vector<Side> Classes(int higher, int lower) {
  std::vector<Side> sides{{Side::Wall}, {Side::Column, higher, Side::Open}};
  for (int d = higher - 1; d > -lower; --d) sides.push_back({Side::Column, d, d});
  sides.push_back({Side::Column, -Side::Open, -lower});
  return sides;
}

int Power3(int n) {
  int p = 1;
  while (n-- > 0) p *= 3;
  return p;
}

int GapDigit(int gaps, int i) { return gaps / Power3(i) % 3; }

// The conditions of a situation, in pattern cells, each handed to visit(c,
// r, code), which gives false to stop. They are the same for writing a
// pattern and for reading a Well, so the two cannot disagree.
template <typename Visit>
bool GapConditions(const PieceColumn& column, int gap, Visit&& visit) {
  const int c = column.shapeColumn + 3;
  const int under = column.bottom + 4;
  switch (gap) {
    case 0: return visit(c, under, CellSolid);
    case 1: return visit(c, under, CellEmpty) && visit(c, under + 1, CellSolid);
    default: return visit(c, under, CellEmpty) && visit(c, under + 1, CellEmpty);
  }
}

// A neighbour that may stand higher without bound is asked for a block, so
// that the wall is not taken for one; the others may stand on the floor.
template <typename Visit>
bool SideConditions(int c, int top, const Side& side, Visit&& visit) {
  if (side.kind == Side::Wall) return visit(c, top, CellWall);
  if (side.lowest != -Side::Open && !visit(c, top - side.lowest, side.highest == Side::Open ? CellBlock : CellSolid))
    return false;
  return side.highest == Side::Open || visit(c, top - side.highest - 1, CellEmpty);
}

// The pattern columns of the neighbours: left near, right near, left far,
// right far; and the rows of the tops they are measured against.
struct SideColumns {
  int leftNear, rightNear, leftFar, rightFar, leftTop, rightTop;
};

SideColumns SideColumnsOf(Orientation o) {
  const Shape& shape = ShapeOf(o);
  const PieceColumn& first = shape.columns[0];
  const PieceColumn& last = shape.columns[shape.width - 1];
  return {first.shapeColumn + 2, last.shapeColumn + 4, first.shapeColumn + 1, last.shapeColumn + 5,
          first.top + 3, last.top + 3};
}

// The cells a row-filling situation asks for: in each filled row a block
// under every pattern cell over the playfield that the piece leaves free,
// and the wall where the window shows it, which holds the pattern to its
// shift.
template <typename Visit>
bool RowConditions(const Situation& s, Visit&& visit) {
  for (int m = 1; m <= 4; ++m) {
    if ((s.filledRows >> (m - 1) & 1) == 0) continue;
    for (int c = 1; c <= 10; ++c) {
      const int k = c - 3;
      if (s.shift + c < 1 || s.shift + c > 10 || (k >= 1 && k <= 4 && ShapeCell(s.orientation, m, k))) continue;
      if (!visit(c, m + 3, CellBlock)) return false;
    }
  }
  const int wall = s.shift > 0 ? 11 - s.shift : -s.shift;
  const int lowestRow = std::countr_zero(static_cast<unsigned>(s.filledRows)) + 4;
  return s.shift == 0 || visit(wall, lowestRow, CellWall);
}

bool PieceRow(Orientation o, int m) {
  for (int k = 1; k <= 4; ++k)
    if (ShapeCell(o, m, k)) return true;
  return false;
}

bool HasRestingColumn(int gaps, int width) {
  for (int i = 0; i < width; ++i)
    if (GapDigit(gaps, i) == 0) return true;
  return false;
}

}  // namespace

template <typename Visit>
void SituationSpace::Conditions(const Situation& s, Visit&& visit) const {
  if (s.gaps != AnyGaps) {
    const Shape& shape = ShapeOf(s.orientation);
    for (int i = 0; i < shape.width; ++i) GapConditions(shape.columns[i], GapDigit(s.gaps, i), visit);
  }
  // After the gaps: a filled row's block narrows a solid cell under the piece.
  if (s.FillsRows()) RowConditions(s, visit);
  if (!s.Full()) return;
  const SideColumns at = SideColumnsOf(s.orientation);
  const std::vector<Side>& near = NearClasses(s.gaps);
  SideConditions(at.leftNear, at.leftTop, near[s.left], visit);
  SideConditions(at.rightNear, at.rightTop, near[s.right], visit);
  if (s.farLeft != Unseen) SideConditions(at.leftFar, FarTop(at.leftTop, near[s.left]), farClasses_[s.farLeft], visit);
  if (s.farRight != Unseen)
    SideConditions(at.rightFar, FarTop(at.rightTop, near[s.right]), farClasses_[s.farRight], visit);
}

int SituationSpace::FarTop(int top, const Side& near) const {
  const bool exact = near.kind == Side::Column && near.lowest == near.highest;
  return family_.farFromNeighbour && exact ? top - near.lowest : top;
}

std::vector<Side> Family::Near(int gaps) const {
  return gaps == 0 && restingHigher > 0 ? Classes(restingHigher, restingLower) : Classes(nearHigher, nearLower);
}

std::vector<Side> Family::Far() const { return farHigher == 0 ? std::vector<Side>{} : Classes(farHigher, farLower); }

int PieceWidth(Orientation o) { return ShapeOf(o).width; }

SituationSpace::SituationSpace(const Family& family)
    : family_(family),
      nearClasses_(family.Near(1)),
      restingClasses_(family.Near(0)),
      farClasses_(family.Far()),
      near_(static_cast<int>(std::max(nearClasses_.size(), restingClasses_.size()))),
      far_(static_cast<int>(farClasses_.size())) {
  for (Orientation o = 1; o <= OrientationCount; ++o) {
    offset_[o - 1] = size_;
    size_ += Power3(PieceWidth(o)) * near_ * near_ * (far_ + 1) * (far_ + 1);
  }
  offset_[OrientationCount] = size_;
}

int SituationSpace::Index(const Situation& s) const {
  const int farValues = far_ + 1;
  return offset_[s.orientation - 1] +
         (((s.gaps * near_ + s.left) * near_ + s.right) * farValues + s.farLeft + 1) * farValues + s.farRight + 1;
}

std::vector<Situation> SituationSpace::All() const {
  std::vector<Situation> all;
  const auto farChoices = [&](int gaps, int nearClass) {
    std::vector<int> choices;
    if (!family_.SeesFar(gaps) || nearClass == 0) return std::vector<int>{Unseen};  // class 0 is the wall
    for (int f = 0; f < far_; ++f) choices.push_back(f);
    return choices;
  };
  for (Orientation o = 1; o <= OrientationCount; ++o) {
    const int width = PieceWidth(o);
    for (int gaps = 0; gaps < Power3(width); ++gaps) {
      if (!HasRestingColumn(gaps, width)) continue;
      const int classes = static_cast<int>(NearClasses(gaps).size());
      for (int left = 0; left < classes; ++left)
        for (int right = 0; right < classes; ++right) {
          if (left == 0 && right == 0) continue;  // no piece has the wall on both sides
          for (int farLeft : farChoices(gaps, left))
            for (int farRight : farChoices(gaps, right)) all.push_back({o, gaps, left, right, farLeft, farRight});
        }
    }
  }
  return all;
}

std::vector<Situation> CatchAlls() {
  std::vector<Situation> all;
  for (Orientation o = 1; o <= OrientationCount; ++o)
    for (int gaps = 0; gaps < Power3(PieceWidth(o)); ++gaps)
      if (HasRestingColumn(gaps, PieceWidth(o))) all.push_back({o, gaps});
  for (Orientation o = 1; o <= OrientationCount; ++o) all.push_back({o});
  return all;
}

Situation SituationSpace::At(Orientation o, int column, int row, const Well& well) const {
  const int firstColumn = column - ColumnOffsetOf(o) - 4;
  const int firstRow = row - 4;
  const auto agrees = [&](int c, int r, std::uint8_t code) {
    const int wellColumn = firstColumn + c, wellRow = firstRow + r;
    return InExaminedRange(wellColumn, wellRow) ? Agrees(code, well(wellColumn, wellRow)) : code == CellAny;
  };
  Situation s{o};
  const Shape& shape = ShapeOf(o);
  int gaps = 0;
  for (int i = shape.width - 1; i >= 0; --i) {
    int gap = 0;
    while (gap < 3 && !GapConditions(shape.columns[i], gap, agrees)) ++gap;
    if (gap == 3) return s;
    gaps = gaps * 3 + gap;
  }
  s.gaps = gaps;
  const SideColumns at = SideColumnsOf(o);
  const auto classOf = [&](int c, int top, const std::vector<Side>& classes) {
    for (std::size_t k = 0; k < classes.size(); ++k)
      if (SideConditions(c, top, classes[k], agrees)) return static_cast<int>(k);
    return Unseen;
  };
  const int left = classOf(at.leftNear, at.leftTop, NearClasses(gaps));
  const int right = classOf(at.rightNear, at.rightTop, NearClasses(gaps));
  if (left == Unseen || right == Unseen) return s;
  int farLeft = Unseen, farRight = Unseen;
  if (family_.SeesFar(gaps)) {
    const std::vector<Side>& near = NearClasses(gaps);
    if (left != 0 && (farLeft = classOf(at.leftFar, FarTop(at.leftTop, near[left]), farClasses_)) == Unseen) return s;
    if (right != 0 && (farRight = classOf(at.rightFar, FarTop(at.rightTop, near[right]), farClasses_)) == Unseen)
      return s;
  }
  s.left = left;
  s.right = right;
  s.farLeft = farLeft;
  s.farRight = farRight;
  return s;
}

Situation SituationSpace::RowsFilledAt(Orientation o, int column, int row, int gaps, const Well& well) const {
  Situation s{o, gaps};
  s.shift = ShiftOf(column, o);
  const int firstRow = row - 4;
  for (int m = 1; m <= 4; ++m) {
    if (!PieceRow(o, m)) continue;
    Situation one = s;
    one.filledRows = 1 << (m - 1);
    // Only the row's own cells; the wall is where the shift puts it.
    const bool full = RowConditions(one, [&](int c, int r, std::uint8_t code) {
      if (code == CellWall) return true;
      const int wellColumn = s.shift + c, wellRow = firstRow + r;
      return InExaminedRange(wellColumn, wellRow) && Agrees(code, well(wellColumn, wellRow));
    });
    if (full) s.filledRows |= one.filledRows;
  }
  return s;
}

bool SituationSpace::RowsFit(const Situation& s) {
  if (!s.FillsRows() || s.Full() || s.filledRows >= 16) return false;
  for (int m = 1; m <= 4; ++m)
    if ((s.filledRows >> (m - 1) & 1) != 0 && !PieceRow(s.orientation, m)) return false;
  // The piece must lie inside the playfield at this shift.
  for (int m = 1; m <= 4; ++m)
    for (int k = 1; k <= 4; ++k)
      if (ShapeCell(s.orientation, m, k) && (s.shift + k + 3 < 1 || s.shift + k + 3 > 10)) return false;
  if (s.gaps == AnyGaps) return true;
  const Shape& shape = ShapeOf(s.orientation);
  if (s.gaps < 0 || s.gaps >= Power3(shape.width) || !HasRestingColumn(s.gaps, shape.width)) return false;
  // A gap asks for an empty cell, which a filled row cannot hold.
  std::array<std::array<std::uint8_t, 11>, 11> asked{};
  for (int i = 0; i < shape.width; ++i)
    GapConditions(shape.columns[i], GapDigit(s.gaps, i), [&](int c, int r, std::uint8_t code) {
      if (c >= 1 && c <= 10 && r >= 1 && r <= 10) asked[c][r] = code;
      return true;
    });
  return RowConditions(s, [&](int c, int r, std::uint8_t code) { return code != CellBlock || asked[c][r] != CellEmpty; });
}

PatternRecord SituationSpace::Pattern(const Situation& s) const {
  PatternRecord p;
  p.orientation = static_cast<std::uint8_t>(s.orientation);
  p.cells.fill(CellAny);
  for (int m = 1; m <= 4; ++m)
    for (int k = 1; k <= 4; ++k)
      if (ShapeCell(s.orientation, m, k)) p.Cell(k + 3, m + 3) = CellPiece;
  Conditions(s, [&](int c, int r, std::uint8_t code) {
    p.Cell(c, r) = code;
    return true;
  });
  return p;
}

}  // namespace briko::workbench
