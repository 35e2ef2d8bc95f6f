/*
 * Reduces two equally long lists of rows per game to means with 95 % half-widths. The game-by-game
 * differences go through the same mean function as each list does, while the same loop counts the
 * games by which list had more rows.
 */
#include "workbench/paired_comparison.h"

#include <cmath>
#include <stdexcept>

namespace briko::workbench {

namespace {
constexpr double Normal95 = 1.96;

std::vector<double> AsDoubles(const std::vector<long>& values) { return {values.begin(), values.end()}; }
}  // namespace

MeanInterval MeanWithInterval(const std::vector<double>& values) {
  MeanInterval result;
  if (values.empty()) return result;
  const double n = static_cast<double>(values.size());
  for (double v : values) result.mean += v;
  result.mean /= n;
  if (values.size() > 1) {
    double squares = 0;
    for (double v : values) squares += (v - result.mean) * (v - result.mean);
    // Dividing by n - 1 gives the sample variance, by n again the variance of the mean. Values 2,
    // 4, 6: mean 4, squares 8, root of 8 / 2 / 3 = 1.15, interval 2.26.
    result.interval = Normal95 * std::sqrt(squares / (n - 1) / n);
  }
  return result;
}

PairedComparison ComparePaired(const std::vector<long>& first, const std::vector<long>& second) {
  if (first.size() != second.size()) throw std::invalid_argument("paired results of unequal counts");
  PairedComparison result;
  result.first = MeanWithInterval(AsDoubles(first));
  result.second = MeanWithInterval(AsDoubles(second));
  std::vector<double> differences;
  for (std::size_t i = 0; i < first.size(); ++i) {
    differences.push_back(static_cast<double>(second[i] - first[i]));
    if (second[i] > first[i])
      ++result.secondMore;
    else if (second[i] < first[i])
      ++result.secondFewer;
    else
      ++result.same;
  }
  result.difference = MeanWithInterval(differences);
  // Variances of independent means add, so half-widths combine as a root of squares: 3 and 4 give
  // 5.
  result.unpairedInterval = std::hypot(result.first.interval, result.second.interval);
  return result;
}

}  // namespace briko::workbench
