/*
 * Draws a text bar for the finished share of the games and, once a rate can be measured, divides
 * the games left by it to estimate the remaining time.
 */
#include "workbench/progress_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace briko::workbench {

namespace {
constexpr int BarWidth = 40;
// Before this the rate says little: the first games are still running.
constexpr double SecondsBeforeEstimate = 3;
}  // namespace

std::string Duration(double seconds) {
  // Rounded before the unit is chosen, so 59.7 gives "1 min 00 s" and not "60 s"; a negative time
  // counts as 0.
  const long whole = std::lround(std::max(0.0, seconds));
  char text[48];
  if (whole < 60)
    std::snprintf(text, sizeof text, "%ld s", whole);
  else if (whole < 3600)
    std::snprintf(text, sizeof text, "%ld min %02ld s", whole / 60, whole % 60);
  else
    std::snprintf(text, sizeof text, "%ld h %02ld min", whole / 3600, whole / 60 % 60);
  return text;
}

std::string ProgressLine(long done, long games, double seconds) {
  const long total = std::max(1L, games);
  // The clamp keeps both string lengths within 0 to BarWidth even when done exceeds games; 50 of
  // 120 fills 50 * 40 / 120 = 16.
  const int filled = static_cast<int>(std::clamp(done, 0L, total) * BarWidth / total);
  std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(BarWidth - filled), '.') + "] " + std::to_string(done) +
                     "/" + std::to_string(games) + " games";
  // With done at 0 the rate would be 0, and the time left is divided by it.
  if (seconds >= SecondsBeforeEstimate && done > 0) {
    const double rate = static_cast<double>(done) / seconds;
    char text[48];
    std::snprintf(text, sizeof text, rate >= 10 ? ", %.0f games/s" : ", %.2g games/s", rate);
    line += text;
    line += ", " + Duration(static_cast<double>(games - done) / rate) + " left";
  }
  return line;
}

}  // namespace briko::workbench
