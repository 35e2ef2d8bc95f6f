/*
 * Edits the doubly linked pattern list in place and finds where a page begins. CurrentPattern
 * serves as the clipboard: a cut overwrites its content, and each insertion links a newly
 * allocated copy of it. PatternListHead moves whenever the first record changes.
 */
#include "editor/pattern_list_edit.h"

#include "editor/browser_places.h"
#include "patterns/pattern_list.h"

namespace briko {

PatternRecord* PageStart(PatternRecord* head, std::uint8_t page) {
  PatternRecord* p = head;
  // With 30 slots, page 3 skips 60 records; a list of 60 or fewer runs out and gives null.
  for (int skipped = 0; p != nullptr && skipped < SlotsPerPage * (page - 1); ++skipped) p = p->next;
  return p;
}

void CopyPatternContent(const PatternRecord& from, PatternRecord& to) {
  to.orientation = from.orientation;
  to.cells = from.cells;
}

namespace {
PatternRecord* CopyOfCurrentPattern() {
  PatternRecord* copy = AllocatePatternRecord();
  CopyPatternContent(*CurrentPattern, *copy);
  return copy;
}
}  // namespace

void StartList() {
  PatternRecord* first = CopyOfCurrentPattern();
  first->next = nullptr;
  first->prev = nullptr;
  PatternListHead = first;
}

void CutPattern(PatternRecord* pattern) {
  // Copy first: the record's content is gone once its block is released below.
  CopyPatternContent(*pattern, *CurrentPattern);
  if (pattern->prev != nullptr)
    pattern->prev->next = pattern->next;
  else
    PatternListHead = pattern->next;
  if (pattern->next != nullptr) pattern->next->prev = pattern->prev;
  ReleasePatternRecord(pattern);
}

void InsertBefore(PatternRecord* pattern) {
  PatternRecord* copy = CopyOfCurrentPattern();
  // Read the old predecessor before pattern->prev is redirected to the copy.
  copy->prev = pattern->prev;
  if (copy->prev != nullptr)
    copy->prev->next = copy;
  else
    PatternListHead = copy;
  copy->next = pattern;
  pattern->prev = copy;
}

void InsertAfter(PatternRecord* pattern) {
  PatternRecord* copy = CopyOfCurrentPattern();
  copy->next = pattern->next;
  if (copy->next != nullptr) copy->next->prev = copy;
  pattern->next = copy;
  copy->prev = pattern;
}

}  // namespace briko
