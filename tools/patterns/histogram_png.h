#pragma once
// A PNG bar chart of how many games removed how many rows.
#include <string>
#include <vector>

namespace briko::workbench {

// One bar per row count, or per range of row counts when they spread
// wide, with the row counts under the axis and the tallest bar's count
// beside it. False when the file cannot be written.
bool WriteRowsHistogram(const std::string& path, const std::vector<long>& rowsPerGame);

}  // namespace briko::workbench
