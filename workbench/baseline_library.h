#pragma once
// A generated pattern list: for every orientation, patterns that leave no
// hole under the piece, the snuggest first. A baseline to measure designed
// libraries against, and a list of realistic size for benchmarks.
#include <vector>

#include "patterns/pattern_record.h"

namespace briko::workbench {

// The records in list order; their links are not set.
std::vector<PatternRecord> BaselineLibrary();

}  // namespace briko::workbench
