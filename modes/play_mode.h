#pragma once
// Play mode: continuous automatic play with a score, until the well is full,
// the replayed log ends, or a key waits after a piece.
#include <cstdint>

namespace briko {

// One point for every piece that enters the well, 10 * n * n for every
// piece that removes n rows.
extern std::int32_t Score;

// Draws the score, six digits at least, at its place beside the well.
void ShowScore(std::int32_t score);

// Menu choice 3. Entered on a black screen with the pointer hidden; returns
// after the closing click, with the pointer hidden.
void PlayMode();

}  // namespace briko
