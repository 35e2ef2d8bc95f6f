#pragma once
// The part of eval's text that "--losses N" adds: the last placements of
// the N shortest games as pictures of the well, and the orientations and
// columns most often left to catch-alls or to the straight drop.
#include <string>
#include <vector>

#include "workbench/evaluate.h"
#include "workbench/pattern_bytes.h"

namespace briko::workbench {

// `names` tells each source's game ("seed 17", "log BRIKO.LOG"), and
// `results` holds each one's game as eval played it.
std::string LossesText(const PatternSet& set, const LoadedPatterns& patterns, const std::vector<GameSource>& sources,
                       const std::vector<std::string>& names, const std::vector<GameResult>& results, long maxPieces,
                       int jobs, std::size_t count);

}  // namespace briko::workbench
