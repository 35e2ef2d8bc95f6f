#pragma once
// The line of eval's progress bar.
#include <string>

namespace briko::workbench {

// "[####....] 40/100 games", and once the run has lasted a few seconds the
// rate and an estimate of the time left: ", 12.5 games/s, 5 s left".
std::string ProgressLine(long done, long games, double seconds);

// A duration for people: "45 s", "3 min 20 s", "2 h 05 min".
std::string Duration(double seconds);

}  // namespace briko::workbench
