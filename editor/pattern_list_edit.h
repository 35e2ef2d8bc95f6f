#pragma once
// The browser's changes to the PatternList. Each takes effect in memory at
// once, so the next search of a mode already sees it.
#include <cstdint>

#include "patterns/pattern_record.h"

namespace briko {

// The record at list position 30 * (page - 1) + 1, or none.
PatternRecord* PageStart(PatternRecord* head, std::uint8_t page);

// Orientation and cells; the links of `to` stay as they were, since the
// links of CurrentPattern are never followed and those of a list record
// are set by whoever puts it in the list.
void CopyPatternContent(const PatternRecord& from, PatternRecord& to);

// Makes the empty list a one-record list holding a copy of CurrentPattern.
void StartList();

// Moves the record from the list into CurrentPattern and releases its block.
void CutPattern(PatternRecord* pattern);

// Put a new copy of CurrentPattern into the list next to the record.
void InsertBefore(PatternRecord* pattern);
void InsertAfter(PatternRecord* pattern);

}  // namespace briko
