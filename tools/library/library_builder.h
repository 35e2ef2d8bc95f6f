#pragma once
// The default pattern library, built from rules instead of drawn by hand.
// Each pattern describes one situation: a piece in one orientation, how its
// bottom meets the surface under it (which of its columns rest on something
// and how deep the gaps under the others are) and how high the columns on
// either side stand. A cost, worked out from the surface before and after
// the piece, orders the patterns: cheapest first, since the first pattern
// that fits anywhere decides.
#include <string>
#include <vector>

#include "board/catalogue.h"
#include "patterns/pattern_record.h"

namespace briko::library {

// What a pattern asks of a neighbour column of the piece: nothing, the wall,
// or a column whose surface stands between `lowest` and `highest` rows above
// the top of the piece's edge column after the piece has come to rest
// (negative when lower; Open for no bound).
struct Side {
  enum Kind { Unseen, Wall, Column };
  static constexpr int Open = 100;
  Kind kind = Unseen;
  int lowest = -Open;
  int highest = Open;
};

// The weights of the cost. The cost of a placement is worked out on a small
// model of the well around it: the piece's columns and the two neighbours,
// each column filled from its surface down (the gaps under the piece left
// empty). It adds up, before and after the piece, what makes a well hard
// to clear: changes between filled and empty along each row and down each
// column, covered holes, and wells (empty cells between two filled ones,
// which only a straight piece fills), plus how high the piece's lowest cell
// lies above its neighbours.
struct Weights {
  double landing = 3.65;
  double rowChange = 4.85;
  double columnChange = 15.38;
  double hole = 7.9;
  double well = 4.05;
  // Situations with at most this many covered cells come first, once for
  // every pair of neighbour classes. Then every situation comes once more
  // with no condition beside the piece, so that each piece finds a pattern.
  int holesWithNeighbours = 1;
  // Neighbours are told apart up to this many rows higher or lower; beyond,
  // they fall into two open classes.
  int sideRows = 3;
};

struct Situation {
  Orientation orientation = 0;
  // For each piece column from the left: 0 when it rests on something,
  // 1 for a gap of one empty cell under it, 2 for two or more.
  std::vector<int> gaps;
  Side left;
  Side right;
  double cost = 0;
};

// Every situation of the library, in list order.
std::vector<Situation> LibrarySituations(const Weights& weights);

// The pattern of a situation.
PatternRecord SituationPattern(const Situation& situation);

// The text form of the whole library, under a heading, each pattern with a
// comment that says which situation it recognises.
std::string LibraryText(const std::vector<Situation>& situations);

}  // namespace briko::library
