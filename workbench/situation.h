#pragma once
// Situations: one orientation together with an exact description of the
// cells around the landed piece: how deep the gap under each of its
// columns is (0, 1, or 2 and more) and in which height class the columns
// beside it stand. Each situation is one pattern. The situations of a
// family exclude one another (but for overhangs), so a list of them ranks
// every placement by the situation it is in.
#include <array>
#include <cstdint>
#include <vector>

#include "board/catalogue.h"
#include "board/well.h"
#include "patterns/pattern_record.h"

namespace briko::workbench {

// A class of neighbour column: the wall, or a column whose surface stands
// between `lowest` and `highest` rows above the top of the piece's edge
// column once the piece has landed (negative when lower; Open: no bound).
struct Side {
  enum Kind : std::uint8_t { Wall, Column };
  static constexpr int Open = 100;
  Kind kind = Wall;
  int lowest = -Open;
  int highest = Open;
};

// Which neighbours a family of situations tells apart. The columns right
// beside the piece fall into the wall, `higher` or more rows higher, each
// height in between, and `lower` or more rows lower; so do the columns two
// away when farHigher is not 0. Situations in which the piece rests on every
// column, the ones a good list ranks first, may tell their neighbours apart
// more finely: by restingHigher and restingLower when not 0.
struct Family {
  int nearHigher = 1, nearLower = 2;
  int farHigher = 0, farLower = 0;
  int restingHigher = 3, restingLower = 3;
  bool farOnlyResting = false;  // the far columns seen only beside a piece that rests on every column
  // The far columns measured against the surface of the column beside the
  // piece where its class gives that surface's height, so that they tell
  // the step between the two; else against the piece, like the near ones.
  // Only for far classes of at most 1 higher and 2 lower, which then stay
  // inside the pattern.
  bool farFromNeighbour = false;

  // The classes beside a piece with these gaps.
  std::vector<Side> Near(int gaps) const;
  std::vector<Side> Far() const;  // empty when the far columns are not seen
  bool SeesFar(int gaps) const { return farHigher > 0 && (gaps == 0 || !farOnlyResting); }
  bool FarFromNeighbourFits() const { return farHigher <= 1 && farLower <= 2; }
  // Also the row-filling situations: a placement that fills window rows,
  // told by those rows, where the piece lies across the window, and its gaps.
  bool filledRows = false;
  bool operator==(const Family&) const = default;
};

constexpr int Unseen = -1;
constexpr int AnyGaps = -1;

// A situation, or one of the catch-alls that follow them in a list: with
// every side Unseen, a pattern of only the gaps; with gaps AnyGaps too, the
// any-placement pattern of the orientation.
struct Situation {
  Orientation orientation = 1;
  // The gap under each piece column from the left, as base-3 digits, the
  // leftmost column the lowest digit.
  int gaps = AnyGaps;
  int left = Unseen, right = Unseen;        // Near(gaps) classes
  int farLeft = Unseen, farRight = Unseen;  // Far() classes
  // A row-filling situation, sides Unseen: the shape rows (bit m - 1 for row
  // m) in which every Well cell the window shows beside the piece is a
  // block, and the shift of the pattern's columns over the Well's
  // (ShiftOf), since a pattern can only ask for the cells inside the Well.
  int filledRows = 0;
  int shift = 0;
  auto operator<=>(const Situation&) const = default;
  bool Full() const { return left != Unseen; }
  bool FillsRows() const { return filledRows != 0; }
};

// The piece columns of an orientation.
int PieceWidth(Orientation o);

// Places in a table for every situation (with its sides) of a family.
class SituationSpace {
 public:
  explicit SituationSpace(const Family& family);
  int Size() const { return size_; }
  int Index(const Situation& s) const;
  // Every situation of the family that can occur, in a fixed order.
  std::vector<Situation> All() const;
  const Family& family() const { return family_; }

  // The situation of the piece of orientation o resting at (column, row) as
  // the family's patterns see it: the first side class in the family's
  // order whose cells agree. Sides are Unseen when no class agrees (near
  // the top); gaps is AnyGaps when no gap shape does.
  Situation At(Orientation o, int column, int row, const Well& well) const;
  // The row-filling situation of that placement with the gaps At gives, or
  // one that fills no rows.
  Situation RowsFilledAt(Orientation o, int column, int row, int gaps, const Well& well) const;
  // Whether a row-filling situation has a gap shape of its orientation (or
  // none), asks only for rows of the piece inside the Well, and nothing of
  // a cell that its gaps ask otherwise.
  static bool RowsFit(const Situation& s);

  // The pattern of a situation, or of a catch-all.
  PatternRecord Pattern(const Situation& s) const;

 private:
  template <typename Visit>
  void Conditions(const Situation& s, Visit&& visit) const;

  // The row the far column beside a near one of class `near` is measured
  // against, the near one being measured against `top`.
  int FarTop(int top, const Side& near) const;

  Family family_;
  const std::vector<Side>& NearClasses(int gaps) const { return gaps == 0 ? restingClasses_ : nearClasses_; }

  std::vector<Side> nearClasses_, restingClasses_, farClasses_;
  int near_, far_;
  std::array<int, OrientationCount + 1> offset_{};
  int size_ = 0;
};

// Every gap-only catch-all, then every any-placement pattern.
std::vector<Situation> CatchAlls();

}  // namespace briko::workbench
