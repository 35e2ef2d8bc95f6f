#pragma once
// The piece log of play mode: two bytes a piece, its type and its
// orientation, in the order the pieces were made. "-s" as the only argument
// records a game into it, "-r" replays one from it.
#include <cstdint>
#include <string_view>

#include "board/catalogue.h"
#include "patterns/matcher.h"
#include "platform/files/record_file.h"

namespace briko {

constexpr std::string_view PieceLogName = "BRIKO.LOG";

// Worked out anew at every entry into play mode; at most one is true.
extern bool RecordingLog;
extern bool ReplayingLog;
extern RecordFile PieceLog;

// Reads the command line and opens the log. "-s" empties it; a log that
// cannot be created is named on the console, and the program stops at the
// first piece's write. A log that cannot be opened for "-r" leaves the game
// to random pieces: a missing one without a word, any other with a message.
void StartPieceLog();

// [log-unbuffered] Appends the piece; each byte goes to the file at once,
// so a game cut short keeps every piece made so far.
void RecordPiece(PieceType type, Orientation o);

// The next piece of the log, or false when the log ends. The type byte is
// skipped: the orientation decides the piece. An orientation without a
// shape, from a damaged or foreign log, ends it too.
bool ReplayPiece(Orientation& o);

// The replay rule for any source of log bytes with AtEnd() and Read(): the
// end is tested before each byte of the pair, the type byte is skipped, and
// an orientation without a shape ends the log.
template <typename LogBytes>
bool ReplayPieceFrom(LogBytes& bytes, Orientation& o) {
  if (bytes.AtEnd()) return false;
  static_cast<void>(bytes.Read());  // the type follows from the orientation
  if (bytes.AtEnd()) return false;
  const std::uint8_t orientation = bytes.Read();
  if (!KnownOrientation(orientation)) return false;
  o = orientation;
  return true;
}

// Closes the log when a game records or replays.
void ClosePieceLog();

}  // namespace briko
