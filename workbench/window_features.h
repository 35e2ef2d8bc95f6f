#pragma once
// What a placement changes in the 10 by 10 window a pattern sees: the
// features known from hand-made players, read from the window alone.
#include <array>

#include "board/catalogue.h"
#include "board/well.h"

namespace briko::workbench {

enum Feature {
  LandingHeight,      // tenths of rows the piece's lowest cell lies above the columns' tops, on average
  ErodedCells,        // removed rows times the piece cells in them
  RowsRemoved,        // window rows the piece fills
  RowTransitions,     // filled/empty changes along the rows
  ColumnTransitions,  // filled/empty changes down the columns
  Holes,              // empty cells under a filled one
  WellCells,          // empty cells between filled ones, deeper ones counted more
  FeatureCount
};

using Features = std::array<int, FeatureCount>;
using Weights = std::array<double, FeatureCount>;

// The weights the learning starts from: a placement's value is their sum
// with the features, the higher the better.
constexpr Weights StartWeights = {-0.3, 1.0, 3.4, -3.2, -9.3, -7.9, -3.4};

// The changes made by the piece of orientation o resting at (column, row):
// for the transitions, holes and wells, after less before.
Features WindowFeatures(Orientation o, int column, int row, const Well& well);

double Value(const Weights& weights, const Features& features);

}  // namespace briko::workbench
