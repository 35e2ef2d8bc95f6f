/*
 * Sorts a list of patterns into bitsets once, then finds the first that agrees at a resting
 * position by ANDing a few words. The constructor drops the patterns that can agree nowhere and
 * numbers the rest in list order. That position picks bit position % 64 of word position / 64 in
 * the column and group masks, and the entry in patterns_ and listPlaces_. Keys, groups and mask
 * sizes must be settled before AddPattern runs, and positions must be added in ascending order.
 */
#include "patterns/bitset_index.h"

#include <algorithm>
#include <bit>

namespace briko {

namespace {

// For each key of a group of three and each set of classes, the
// combinations of the group's classes (2 bits a key, a bit each) whose class
// at that key is in the set.
constexpr std::array<std::array<std::uint64_t, 16>, 3> CombinationTable = [] {
  std::array<std::array<std::uint64_t, 16>, 3> table{};
  // Combination 38 is 10 01 10 in binary: class 2 at key 0, class 1 at key 1, class 2 at key 2. So
  // table[1] has bit 38 in the entries whose set of classes includes class 1.
  for (int key = 0; key < 3; ++key)
    for (int classes = 0; classes < 16; ++classes)
      for (int combination = 0; combination < 64; ++combination)
        if (classes >> (combination >> (2 * key) & 3) & 1) table[key][classes] |= std::uint64_t{1} << combination;
  return table;
}();

}  // namespace

BitsetIndex::BitsetIndex(Orientation o, const std::vector<ListedPattern>& patterns) : orientation_(o) {
  std::vector<ListedPattern> agreeable;
  std::vector<PatternReach> reaches;
  for (const ListedPattern& pattern : patterns) {
    const PatternReach reach = ReachOf(*pattern.record);
    if (!reach.canAgree) continue;
    agreeable.push_back(pattern);
    reaches.push_back(reach);
  }
  words_ = static_cast<int>((agreeable.size() + 63) / 64);
  keys_ = ChooseKeyCells(agreeable, MaxKeys);
  // Groups of three keys; a short last group repeats its first key, which
  // then lets every class through.
  for (std::size_t first = 0; first < keys_.size(); first += KeysPerGroup) {
    KeyGroup group;
    for (std::size_t j = 0; j < KeysPerGroup; ++j) {
      // With 7 keys the third group holds key 6 three times.
      group.cells[j] = keys_[first + j < keys_.size() ? first + j : first];
      // groups_ has not grown yet, so its size is the number of the group being filled.
      offsets_[groups_.size()][j] = static_cast<std::int16_t>(GridOffset(group.cells[j].column, group.cells[j].row));
    }
    groups_.push_back(group);
  }
  columnMasks_.assign(static_cast<std::size_t>(11 * words_), 0);
  groupMasks_.assign(groups_.size() * Combinations * static_cast<std::size_t>(words_), 0);
  for (std::size_t position = 0; position < agreeable.size(); ++position)
    AddPattern(agreeable[position], reaches[position], static_cast<int>(position));
  for (const IndexedPattern& pattern : patterns_) listPlaces_.push_back(pattern.index);
  // A position past what an entry holds is named by the last it can hold,
  // which still comes no later than the first that agrees.
  using Lead = LeadTable<std::uint16_t>;
  const Lead::Keys leadKeys = Lead::KeysFrom(keys_);
  std::vector<Lead::Member> members;
  for (std::size_t position = 0; position < agreeable.size(); ++position)
    members.push_back(Lead::MemberOf(*agreeable[position].record, leadKeys, reaches[position],
                                     static_cast<std::uint16_t>(std::min<std::size_t>(position, MostLead))));
  lead_ = Lead(o, leadKeys, members);
}

void BitsetIndex::AddPattern(const ListedPattern& listed, const PatternReach& reach, int position) {
  const Word bit = Word{1} << (position % 64);
  const int word = position / 64;
  for (int column = 1; column <= 10; ++column) {
    const int shift = ShiftOf(column, orientation_);
    if (shift < reach.firstShift || shift > reach.lastShift) continue;
    Mask(columnMasks_, column)[word] |= bit;
    reachesColumn_[static_cast<std::size_t>(column)] = true;
  }
  const PatternRecord& record = *listed.record;
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    std::array<std::uint8_t, KeysPerGroup> agreeing;
    for (std::size_t j = 0; j < KeysPerGroup; ++j) {
      const KeyCell key = groups_[g].cells[j];
      // The test j > 0 keeps the first key's own condition in force; only its repeats are opened
      // to every class.
      const bool repeated = j > 0 && key.column == groups_[g].cells[0].column && key.row == groups_[g].cells[0].row;
      agreeing[j] = repeated ? AllClasses : AgreeingClasses(record.Cell(key.column, key.row));
    }
    // Starts from all 64 combinations and keeps those that fit at each of the three keys. Agreeing
    // sets of 1, 2 and 4 classes leave 8, and the pattern's bit goes into the mask of each.
    std::uint64_t combinations = ~std::uint64_t{0};
    for (std::size_t j = 0; j < KeysPerGroup; ++j) combinations &= CombinationTable[j][agreeing[j]];
    for (; combinations != 0; combinations &= combinations - 1)
      Mask(groupMasks_, static_cast<int>(g) * Combinations + std::countr_zero(combinations))[word] |= bit;
  }
  std::array<std::array<bool, 11>, 11> isKey{};
  for (const KeyCell key : keys_) isKey[key.column][key.row] = true;
  // firstCheck is taken before this pattern's checks are pushed, so they form one unbroken run in
  // checks_ from there, checkCount long.
  IndexedPattern pattern{listed.index, reach.firstRow, reach.lastRow,
                         static_cast<std::uint32_t>(checks_.size()), 0};
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      const std::uint8_t agreeing = AgreeingClasses(record.Cell(c, r));
      // A cell open to every class cannot fail, and the group masks have already settled the key
      // cells.
      if (agreeing == AllClasses || isKey[c][r]) continue;
      checks_.push_back({static_cast<std::int16_t>(GridOffset(c, r)), agreeing});
      ++pattern.checkCount;
    }
  }
  patterns_.push_back(pattern);
}

int BitsetIndex::FirstAgreeing(int column, int row, const ClassGrid& grid, int before) const {
  const std::uint8_t* classes = ClassesUnder(grid, column, row, orientation_);
  const int lead = lead_.Lead(column, classes);
  if (lead == NoLead) return -1;
  const int groupCount = static_cast<int>(groups_.size());
  std::array<const Word*, MostGroups> groupMasks;
  for (int g = 0; g < groupCount; ++g)
    groupMasks[static_cast<std::size_t>(g)] = Mask(groupMasks_, g * Combinations + Combination(g, classes));
  const Word* columnMask = Mask(columnMasks_, column);
  // Word by word from the lead's, so that a match among the first patterns
  // ends the search.
  for (int word = lead / 64; word < words_ && listPlaces_[static_cast<std::size_t>(word * 64)] < before; ++word) {
    // A lead of 70 starts at word 1, whose bits 0 to 5 stand for positions 64 to 69; those may
    // turn up as candidates too and are tested like the others.
    Word candidates = columnMask[word];
    for (int g = 0; g < groupCount; ++g) candidates &= groupMasks[static_cast<std::size_t>(g)][word];
    for (; candidates != 0; candidates &= candidates - 1) {
      const IndexedPattern& pattern = patterns_[static_cast<std::size_t>(word * 64 + std::countr_zero(candidates))];
      // Bits are taken lowest first, so list places only rise; once one reaches the limit, no
      // later candidate can come before it.
      if (pattern.index >= before) return -1;
      // The masks depend on the column but not on the row, so the pattern's range of rows is
      // tested here.
      if (row >= pattern.firstRow && row <= pattern.lastRow && OtherCellsAgree(pattern, classes)) return pattern.index;
    }
  }
  return -1;
}

// Assumes the key cells already agree. With agreeing 6 (classes 1 and 2), a Well cell of class 2
// gives 6 >> 2 & 1 = 1 and passes, while class 3 gives 0 and fails. A pattern without checks
// agrees at once.
bool BitsetIndex::OtherCellsAgree(const IndexedPattern& pattern, const std::uint8_t* classes) const {
  const CellCheck* check = checks_.data() + pattern.firstCheck;
  for (std::uint32_t i = 0; i < pattern.checkCount; ++i, ++check)
    if ((check->agreeing >> classes[check->offset] & 1) == 0) return false;
  return true;
}

}  // namespace briko
