/*
 * Both pointers are null until start-up; the editor's buffer is allocated separately from the
 * list.
 */
#include "patterns/pattern_list.h"

namespace briko {

PatternRecord* PatternListHead = nullptr;
PatternRecord* CurrentPattern = nullptr;

void StartCurrentPattern() {
  CurrentPattern = AllocatePatternRecord();
  CurrentPattern->orientation = 0;
}

}  // namespace briko
