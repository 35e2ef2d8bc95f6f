#pragma once
// The user's own patterns ahead of a generated list.
#include <vector>

#include "patterns/pattern_record.h"

namespace briko::workbench {

// The non-empty records of front in their order, then the non-empty records
// of rest in theirs; every link field zero.
std::vector<PatternFileRecord> PutInFront(const std::vector<PatternFileRecord>& front,
                                          const std::vector<PatternFileRecord>& rest);

}  // namespace briko::workbench
