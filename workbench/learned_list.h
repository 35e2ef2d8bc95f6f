#pragma once
// A learned pattern list: every situation of a family ranked by its value,
// then the gap-only catch-alls, then one any-placement pattern for each
// orientation, so that no piece falls straight. Its compact form is the
// ordered list of situation keys, one a line, from which the records follow.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "patterns/pattern_record.h"
#include "workbench/situation.h"
#include "workbench/situation_statistics.h"

namespace briko::workbench {

// Situations seen rarely are drawn toward the mean of their gap shape by
// this many placements' worth of it.
constexpr double Shrinkage = 8;
// The same for what placements lose against a teacher's choice: most lose
// nothing and a few a great deal, so a situation's own mean is trusted
// only once it has been seen far more often.
constexpr double TeacherShrinkage = 128;

// What orders a list: the weights of the value, and an offset added to the
// value of every row-filling situation. A placement that fills rows is in
// two situations, its ordinary one and its row-filling one, and the weights
// alone cannot set how the two kinds rank against each other.
struct Ordering {
  Weights weights = StartWeights;
  double rowFilling = 0;
};

// The list order: situations by value, the highest first (ties in the
// family's fixed order), then the catch-alls by the value of their gap
// shape or orientation. Of the row-filling situations seen, only the
// `mostRowFilling` seen most often are listed (the earliest in the
// family's order among equals): leaving one out costs little, since its
// placements still fall to their ordinary situations.
std::vector<Situation> RankSituations(const SituationSpace& space, const SituationStatistics& statistics,
                                      const Ordering& ordering, std::size_t mostRowFilling = SIZE_MAX,
                                      double shrinkage = Shrinkage);

// The records of the list, in order, with zero links.
std::vector<PatternFileRecord> ListRecords(const SituationSpace& space, const std::vector<Situation>& list);

struct SituationList {
  Family family;
  std::vector<Situation> situations;
};

// The compact form: a first line naming the family, then one situation a
// line: orientation, the gaps under its columns from the left (or "*"),
// the near classes and the far classes by their place (or "-").
std::string SituationListText(const SituationList& list);
// Gives nothing, with "line N: what is wrong" in `error`, for malformed text.
std::optional<SituationList> ParseSituationList(std::string_view text, std::string& error);

}  // namespace briko::workbench
