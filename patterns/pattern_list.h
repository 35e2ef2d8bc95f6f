#pragma once
// The pattern list, in order of priority, and the editor's one-pattern buffer.
#include "patterns/pattern_record.h"

namespace briko {

// The first record of the doubly linked list, or none when it is empty.
// There is no tail and no count; every record in it has an orientation
// other than 0. The list lives for the whole run.
extern PatternRecord* PatternListHead;

// The pattern carried between the browser and the grid editor; never in the list.
extern PatternRecord* CurrentPattern;

// The editor module's start-up step: reserves CurrentPattern, empty.
void StartCurrentPattern();

}  // namespace briko
