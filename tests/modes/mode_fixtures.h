#pragma once
// Pattern files and scripts shared by the play mode and debug mode runs.
#include <string>
#include <vector>

#include "patterns/pattern_record.h"
#include "tests/support/game_run.h"
#include "tests/support/well_picture.h"

namespace briko::test {

// From the title to the chosen mode.
inline const std::string ToPlayMode = "key 13\nclick 140 130\n";
inline const std::string ToDebugMode = "key 13\nclick 150 80\n";
inline const std::string ExitFromMenu = "click 138 170\n";

// Writes PATTERNS.BRK with the records in order; none leaves no file.
inline void UsePatternFile(const GameDir& game, const std::vector<PatternRecord>& patterns) {
  game.Remove("PATTERNS.BRK");
  if (patterns.empty()) return;
  std::string bytes;
  for (const PatternRecord& p : patterns) {
    const PatternFileRecord record = PatternToFileRecord(p);
    bytes.append(record.begin(), record.end());
  }
  game.Write("PATTERNS.BRK", bytes);
}

// Patterns that lay upright straights and squares on the floor from left to
// right: each asks for the floor under the piece and something solid left
// of its bottom cell. Ten straights fill rows 17 to 20, five squares rows 19
// and 20.
inline std::vector<PatternRecord> FloorFromTheLeft() {
  return {
      PatternFromPicture(2, {"----------", "----------", "----------", "----o-----", "----o-----",
                             "----o-----", "---So-----", "----W-----", "----------", "----------"}),
      PatternFromPicture(19, {"----------", "----------", "----------", "----oo----", "---Soo----",
                              "----W-----", "----------", "----------", "----------", "----------"}),
  };
}

}  // namespace briko::test
