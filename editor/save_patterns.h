#pragma once
// Writing the PatternList to the pattern file when the browser is left.
#include <string>

namespace briko {

// Writes every record of the list in order; an empty list is written as the
// one record CurrentPattern, emptied first, so that the file always holds at
// least one record and loads as an empty list. The new file replaces the old
// one only once it is complete, so a failure on the way stops the program
// with the run-time error report and leaves the previous patterns intact.
void SavePatterns();

// [rescue-file] Writes the same records to a rescue file, without stopping
// whatever happens, and gives the note for the run-time error report.
std::string RescuePatterns();

}  // namespace briko
