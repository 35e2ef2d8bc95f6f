/*
 * Binds the shared game loop to pattern matching: both overloads end in PlayGameWith, where a
 * PatternSet chooses each placement and one WellView serves the whole game.
 */
#include "workbench/evaluate.h"

namespace briko::workbench {

GameResult PlayGame(const PatternSet& patterns, GameSource source, long maxPieces) {
  WellView view;
  return PlayGameWith(patterns.Size(), source, maxPieces,
                      [&](Orientation o, Well& well) { return patterns.ChoosePlacement(o, well, view); });
}

GameResult PlayGame(const PatternRecord* head, GameSource source, long maxPieces) {
  return PlayGame(PatternSet(head), source, maxPieces);
}

}  // namespace briko::workbench
