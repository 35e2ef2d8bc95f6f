#pragma once
// The placement choice of the game's matcher, made the same way in far less
// time. The winner is the pattern earliest in the list that agrees at some
// column, at its earliest column in the search order; since agreement at a
// column depends only on the Well around the piece's resting position there,
// each (orientation, column) is searched once, through an index of that
// orientation's patterns, for its first agreeing pattern before the best
// found so far. The resting rows come from the columns' first solid cells
// instead of a scan. A test compares every decision with ChoosePlacement's
// over many random wells and lists.
#include <vector>

#include "board/catalogue.h"
#include "board/well.h"
#include "patterns/matcher.h"
#include "patterns/pattern_record.h"
#include "patterns/pattern_index.h"

namespace briko {

struct IndexedPlacement {
  Placement placement;
  int patternIndex = -1;  // -1 for a straight drop
};

class PatternSet {
 public:
  // Reads the list from head along the next links; the records must stay
  // unchanged while the set is used.
  explicit PatternSet(const PatternRecord* head);

  int Size() const { return size_; }

  // ChoosePlacement(head, o, well), with the same precondition and the same
  // change to the Well, plus the deciding pattern's place in the list.
  IndexedPlacement ChoosePlacement(Orientation o, Well& well) const;

 private:
  int size_ = 0;
  // The indexes of the orientations that have patterns, by piece type.
  std::array<std::vector<OrientationIndex>, PieceTypeCount> byType_;
};

}  // namespace briko
