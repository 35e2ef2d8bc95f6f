/*
 * Joins two pattern lists into one, decoding each record and encoding it anew instead of copying
 * its bytes, so that what comes out depends only on the decoded pattern.
 */
#include "workbench/pattern_front.h"

namespace briko::workbench {

std::vector<PatternFileRecord> PutInFront(const std::vector<PatternFileRecord>& front,
                                          const std::vector<PatternFileRecord>& rest) {
  std::vector<PatternFileRecord> list;
  for (const auto* part : {&front, &rest}) {
    for (const PatternFileRecord& record : *part) {
      PatternRecord pattern;
      PatternFromFileRecord(record, pattern);
      if (!pattern.Empty()) list.push_back(PatternToFileRecord(pattern));
    }
  }
  return list;
}

}  // namespace briko::workbench
