#pragma once
// [play-status] Play mode's note of how the game goes, in two lines beside
// the well that its picture leaves free: whether the pieces are recorded or
// replayed while it plays, and how the game ended once it has.
#include <cstdint>
#include <string>

namespace briko {

enum class GameEnd { WellFull, Stopped, LogEnded };

constexpr std::int16_t PlayStatusX = 208;
constexpr std::int16_t PlayStatusY = 140;  // the second line 16 rows below
constexpr int PlayStatusGlyphs = 18;       // of the 5-column font, each line
constexpr std::int16_t PlayStatusPaper = 1;   // the picture's ground
constexpr std::int16_t PlayNoteInk = 79;      // its plain text
constexpr std::int16_t PlayEndInk = 95;       // its amber headings

// The two lines for a game that records (-s) or replays (-r); blank lines
// for a plain game.
void ShowLogNote(bool recording, bool replaying);
void ShowGameEnd(GameEnd end);

// The first line of the note at the end.
std::string GameEndText(GameEnd end);

}  // namespace briko
