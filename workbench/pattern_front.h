#pragma once
// One list's patterns put ahead of another's: the matcher tries the list
// from its head, so the patterns in front decide wherever they fit.
#include <vector>

#include "patterns/pattern_record.h"

namespace briko::workbench {

// The non-empty records of `front` in their order, then the non-empty
// records of `rest` in theirs, with zeros in the link fields.
std::vector<PatternFileRecord> PutInFront(const std::vector<PatternFileRecord>& front,
                                          const std::vector<PatternFileRecord>& rest);

}  // namespace briko::workbench
