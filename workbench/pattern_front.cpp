#include "workbench/pattern_front.h"

namespace briko::workbench {

namespace {
void AppendPatterns(const std::vector<PatternFileRecord>& records, std::vector<PatternFileRecord>& out) {
  for (const PatternFileRecord& bytes : records) {
    PatternRecord pattern;
    PatternFromFileRecord(bytes, pattern);
    if (!pattern.Empty()) out.push_back(PatternToFileRecord(pattern));
  }
}
}  // namespace

std::vector<PatternFileRecord> PutInFront(const std::vector<PatternFileRecord>& front,
                                          const std::vector<PatternFileRecord>& rest) {
  std::vector<PatternFileRecord> out;
  out.reserve(front.size() + rest.size());
  AppendPatterns(front, out);
  AppendPatterns(rest, out);
  return out;
}

}  // namespace briko::workbench
