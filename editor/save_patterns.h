#pragma once
// Writing the PatternList to the pattern file when the browser is left.
namespace briko {

// Writes every record of the list in order; an empty list is written as the
// one record CurrentPattern, emptied first, so that the file always holds at
// least one record and loads as an empty list. The new file replaces the old
// one only once it is complete, so a failure on the way stops the program
// with the run-time error report and leaves the previous patterns intact.
void SavePatterns();

}  // namespace briko
