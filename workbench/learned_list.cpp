/*
 * Turns placement statistics into an ordered pattern list and moves that list to and from text.
 * RankSituations scores each situation by its weighted feature means, pulls thinly seen ones
 * toward broader tallies and puts the catch-alls last; ListRecords then makes one record for each
 * situation in the same order. SituationListText and ParseSituationList are a pair: a change to
 * the words, digit order or optional parts of one needs the same change in the other. The parser
 * also checks that each line is a situation the named family can hold.
 */
#include "workbench/learned_list.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

namespace briko::workbench {

namespace {

// Features enter the value linearly, so weighting the summed features once and dividing by the
// count gives the mean value of the single placements. An empty tally gives 0 rather than dividing
// by zero.
double Mean(const Tally& tally, const Weights& weights) {
  if (tally.count == 0) return 0;
  double value = 0;
  for (int k = 0; k < FeatureCount; ++k) value += weights[k] * static_cast<double>(tally.sums[k]);
  return value / static_cast<double>(tally.count);
}

struct Ranked {
  Situation situation;
  double value;
};

// Stable, so equal values keep the order in which they were added.
void SortByValue(std::vector<Ranked>& ranked) {
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
}

std::string SideText(int side) { return side == Unseen ? "-" : std::to_string(side); }

}  // namespace

std::vector<Situation> RankSituations(const SituationSpace& space, const SituationStatistics& statistics,
                                      const Ordering& ordering, std::size_t mostRowFilling, double shrinkage) {
  const Weights& weights = ordering.weights;
  const auto orientationValue = [&](Orientation o) { return Mean(statistics.orientations[o - 1], weights); };
  // A gap shape never seen falls back to its orientation's mean.
  const auto gapValue = [&](const Situation& s) {
    if (s.gaps == AnyGaps) return orientationValue(s.orientation);
    const Tally& shape = statistics.gapShapes[s.orientation - 1][s.gaps];
    return shape.count > 0 ? Mean(shape, weights) : orientationValue(s.orientation);
  };
  // A tally shrunk toward a prior value, as if seen `shrinkage` more times
  // with that value.
  const auto shrunk = [&](const Tally& seen, double prior) {
    // With shrinkage 8, a prior of 2 and two placements whose values add up to 10, this gives (16
    // + 10) / (2 + 8) = 2.6 instead of 5. An unseen tally gives the prior itself, which needs a
    // shrinkage above 0.
    double sum = shrinkage * prior;
    for (int k = 0; k < FeatureCount; ++k) sum += weights[k] * static_cast<double>(seen.sums[k]);
    return sum / (static_cast<double>(seen.count) + shrinkage);
  };
  // A situation that looks two columns away leans on the one that looks
  // only beside the piece, whose tally holds every class further out: with
  // many classes most of them are seen rarely, and their near situation
  // tells more about them than their gap shape.
  const std::vector<Situation> all = space.All();
  const auto nearOf = [](Situation s) {
    s.farLeft = s.farRight = Unseen;
    return s;
  };
  // Each entry gathers the tallies of the far-looking situations that differ only in their far
  // classes.
  std::map<Situation, Tally> near;
  for (const Situation& s : all)
    if (s.farLeft != Unseen || s.farRight != Unseen) near[nearOf(s)].Add(statistics.situations[space.Index(s)]);
  std::vector<Ranked> full;
  for (const Situation& s : all) {
    const auto n = near.find(nearOf(s));
    // The pull works in steps: the near tally leans on the gap shape, then the situation's own
    // tally leans on that result. A situation without a near entry leans on the gap shape
    // directly.
    const double prior = n == near.end() ? gapValue(s) : shrunk(n->second, gapValue(s));
    full.push_back({s, shrunk(statistics.situations[space.Index(s)], prior)});
  }
  // Row-filling situations rank among the others; only those seen are listed.
  std::vector<std::pair<const Situation*, const Tally*>> filling;
  for (const auto& [s, tally] : statistics.rowsFilled) filling.push_back({&s, &tally});
  if (filling.size() > mostRowFilling) {
    std::stable_sort(filling.begin(), filling.end(),
                     [](const auto& a, const auto& b) { return a.second->count > b.second->count; });
    filling.resize(mostRowFilling);
    // Back to the situations' own order after the cut by count, so that a later tie in value is
    // not settled by how often each was seen.
    std::sort(filling.begin(), filling.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
  }
  // The offset comes after the shrinking, so rare situations get it in full.
  for (const auto& [s, tally] : filling) full.push_back({*s, shrunk(*tally, gapValue(*s)) + ordering.rowFilling});
  std::vector<Ranked> gapOnly, any;
  for (const Situation& s : CatchAlls()) {
    if (s.gaps == AnyGaps) any.push_back({s, orientationValue(s.orientation)});
    else gapOnly.push_back({s, gapValue(s)});
  }
  std::vector<Situation> list;
  // Each part is sorted by itself: a catch-all stays behind the full situations however high its
  // value.
  for (std::vector<Ranked>* part : {&full, &gapOnly, &any}) {
    SortByValue(*part);
    for (const Ranked& r : *part) list.push_back(r.situation);
  }
  return list;
}

std::vector<PatternFileRecord> ListRecords(const SituationSpace& space, const std::vector<Situation>& list) {
  std::vector<PatternFileRecord> records;
  records.reserve(list.size());
  for (const Situation& s : list) records.push_back(PatternToFileRecord(space.Pattern(s)));
  return records;
}

std::string SituationListText(const SituationList& list) {
  const Family& f = list.family;
  std::string text = "situations near " + std::to_string(f.nearHigher) + " " + std::to_string(f.nearLower) + " far " +
                     std::to_string(f.farHigher) + " " + std::to_string(f.farLower) + " resting " +
                     std::to_string(f.restingHigher) + " " + std::to_string(f.restingLower) + " far-for " +
                     (f.farOnlyResting ? "resting" : "all") + (f.farFromNeighbour ? " far-from neighbour" : "") +
                     (f.filledRows ? " filled-rows" : "") + "\n";
  for (const Situation& s : list.situations) {
    text += std::to_string(s.orientation) + ' ';
    if (s.gaps == AnyGaps) {
      text += '*';
    } else {
      // The gaps are base-3 digits with the leftmost column lowest: 21 = 0 + 1 * 3 + 2 * 9 is
      // written "012" for a piece three columns wide.
      for (int i = 0, g = s.gaps; i < PieceWidth(s.orientation); ++i, g /= 3) text += static_cast<char>('0' + g % 3);
    }
    text += ' ' + SideText(s.left) + ' ' + SideText(s.right) + ' ' + SideText(s.farLeft) + ' ' + SideText(s.farRight);
    if (s.FillsRows()) {
      text += " fills ";
      // Bit m - 1 stands for shape row m, so 6 gives "23".
      for (int m = 1; m <= 4; ++m)
        if ((s.filledRows >> (m - 1) & 1) != 0) text += static_cast<char>('0' + m);
      text += " at " + std::to_string(s.shift);
    }
    text += '\n';
  }
  return text;
}

std::optional<SituationList> ParseSituationList(std::string_view text, std::string& error) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  const auto fail = [&](const std::string& what) -> std::optional<SituationList> {
    error = "line " + std::to_string(number) + ": " + what;
    return std::nullopt;
  };
  SituationList list;
  Family& f = list.family;
  ++number;
  std::string situations, near, far, resting, farFor, farWhere, rest;
  if (!std::getline(in, line)) return fail("no family line");
  std::istringstream head(line);
  const auto span = [](int higher, int lower) { return (higher == 0) == (lower == 0) && higher >= 0 && higher <= 3 && lower >= 0 && lower <= 3; };
  std::string farFrom, reference;
  const bool read = static_cast<bool>(head >> situations >> near >> f.nearHigher >> f.nearLower >> far >> f.farHigher >>
                                      f.farLower >> resting >> f.restingHigher >> f.restingLower >> farFor >> farWhere);
  // Then an optional "far-from neighbour" and an optional "filled-rows".
  std::string filled;
  if (read && head >> farFrom) {
    // When "filled-rows" follows directly, it has landed in `farFrom` and moves to its own
    // variable; otherwise two more words are tried.
    if (farFrom == "filled-rows") filled = farFrom, farFrom.clear();
    else head >> reference >> filled;
  }
  f.farFromNeighbour = farFrom == "far-from" && reference == "neighbour";
  f.filledRows = filled == "filled-rows";
  if (!read || (!farFrom.empty() && !f.farFromNeighbour) || (!filled.empty() && !f.filledRows) ||
      (f.farFromNeighbour && (f.farHigher == 0 || !f.FarFromNeighbourFits())) || (head >> rest) || farFor != "far-for" || (farWhere != "all" && farWhere != "resting") || situations != "situations" || near != "near" || far != "far" || resting != "resting" ||
      !span(f.restingHigher, f.restingLower) || f.nearHigher < 1 ||
      f.nearHigher > 3 || f.nearLower < 1 || f.nearLower > 3 || f.farHigher < 0 || f.farHigher > 3 ||
      f.farLower < 0 || f.farLower > 3 || (f.farHigher == 0) != (f.farLower == 0))
    return fail(
        "expected \"situations near H L far H L resting H L far-for all|resting\" (1 to 3 each; far and resting "
        "may be 0 0), then \"far-from neighbour\" for far columns of at most 1 higher and 2 lower measured from "
        "the neighbour, then \"filled-rows\" for row-filling situations");
  f.farOnlyResting = farWhere == "resting";
  const int farCount = static_cast<int>(f.Far().size());
  const auto side = [](const std::string& word, int count, int& out) {
    if (word == "-") return (out = Unseen), true;
    // The whole word must be a number below `count`: "1x" stops early and fails, and with no far
    // classes "-" alone passes.
    const auto [end, failed] = std::from_chars(word.data(), word.data() + word.size(), out);
    return failed == std::errc{} && end == word.data() + word.size() && out >= 0 && out < count;
  };
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    Situation s;
    std::string gaps, left, right, farLeft, farRight, fills, rows, at, shift;
    if (!(words >> s.orientation >> gaps >> left >> right >> farLeft >> farRight) ||
        s.orientation < 1 || s.orientation > OrientationCount)
      return fail("expected \"ORIENTATION GAPS LEFT RIGHT FARLEFT FARRIGHT\"");
    if (words >> fills) {
      // A row-filling situation: "fills ROWS at SHIFT", the shape rows 1 to 4 in rising order.
      int previous = 0;
      const bool read = fills == "fills" && words >> rows >> at >> shift && at == "at" && !(words >> rest);
      bool rowsRead = read && !rows.empty();
      for (const char m : rowsRead ? rows : std::string()) {
        // Strictly rising digits rule out repeats: "13" sets bits 0 and 2, giving 5, while "31"
        // fails at the 1. Once a digit fails no further bit is set, which keeps the shift count
        // within 0 to 3.
        rowsRead = rowsRead && m > '0' + previous && m <= '4';
        previous = m - '0';
        if (rowsRead) s.filledRows |= 1 << (previous - 1);
      }
      const auto [end, failed] = std::from_chars(shift.data(), shift.data() + shift.size(), s.shift);
      if (!rowsRead || failed != std::errc{} || end != shift.data() + shift.size() || s.shift < -10 || s.shift > 10)
        return fail("expected \"fills ROWS at SHIFT\" after the sides: shape rows 1 to 4 in rising order, a shift of -10 to 10");
      if (!f.filledRows) return fail("a row-filling situation in a family without \"filled-rows\"");
    }
    if (gaps != "*") {
      const int width = PieceWidth(s.orientation);
      if (static_cast<int>(gaps.size()) != width || gaps.find_first_not_of("012") != std::string::npos ||
          gaps.find('0') == std::string::npos)
        return fail("the gaps need a digit 0, 1 or 2 for each piece column, one of them 0");
      s.gaps = 0;
      // Reads from the right so that the leftmost digit ends up lowest, matching the writer: "012"
      // becomes (2 * 3 + 1) * 3 + 0 = 21.
      for (int i = width - 1; i >= 0; --i) s.gaps = s.gaps * 3 + (gaps[i] - '0');
    }
    // Gap shape 1 merely supplies a class count for "*"; the check of the sides below refuses seen
    // sides there anyway.
    const int nearCount = static_cast<int>(f.Near(s.gaps == AnyGaps ? 1 : s.gaps).size());
    if (!side(left, nearCount, s.left) || !side(right, nearCount, s.right) || !side(farLeft, farCount, s.farLeft) ||
        !side(farRight, farCount, s.farRight))
      return fail("a side class outside the family");
    const auto farFits = [&](int nearClass, int farClass) {
      // A far class must be present exactly when the family has far classes, looks far for these
      // gaps and the near class is not 0.
      return (farCount > 0 && f.SeesFar(s.gaps) && nearClass != 0) == (farClass != Unseen);
    };
    // Either all four sides are unseen, or both near sides are seen, not both of class 0, with
    // known gaps and fitting far classes.
    const bool sidesFit = s.left == Unseen
                              ? s.right == Unseen && s.farLeft == Unseen && s.farRight == Unseen
                              : s.gaps != AnyGaps && s.right != Unseen && (s.left != 0 || s.right != 0) &&
                                    farFits(s.left, s.farLeft) && farFits(s.right, s.farRight);
    if (!sidesFit) return fail("sides that do not make a situation of the family");
    // Testing the left side suffices, since the check above then had the other three unseen too.
    if (s.FillsRows() && (s.left != Unseen || !SituationSpace::RowsFit(s)))
      return fail("a row-filling situation needs unseen sides, rows of the piece inside the Well, and no gap in them");
    list.situations.push_back(s);
  }
  return list;
}

}  // namespace briko::workbench
