#pragma once
// A PNG bar chart of how many games removed how many rows.
#include <string>
#include <vector>

namespace briko::workbench {

// Titled with the pattern file and the number of games; the row counts run
// along the bottom from the fewest to the most, the games up the side.
// False when the file cannot be written.
bool WriteRowsHistogram(const std::string& path, const std::vector<long>& rowsPerGame, const std::string& patternFile);

}  // namespace briko::workbench
