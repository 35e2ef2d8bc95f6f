/*
 * Paints two fixed lines of text beside the well. Play mode calls ShowLogNote on entry and
 * ShowGameEnd after the last piece, both through ShowLine, so the end text replaces the note in
 * place.
 */
#include "modes/play_status.h"

#include "fonts/bitmap_font.h"
#include "fonts/extra_glyphs.h"

namespace briko {

namespace {

// Opaque and padded to the whole line, so each text paints over the last.
void ShowLine(int line, std::string text, std::int16_t ink) {
  // Also cuts longer text; "click for the menu" fills all 18 places exactly.
  text.resize(PlayStatusGlyphs, ' ');
  SampleFont.SetColours(PlayStatusPaper, ink);
  SampleFont.SetDrawTarget(1);
  SampleFont.DrawText(PlayStatusX, static_cast<std::int16_t>(PlayStatusY + 16 * line), text, true);
}

}  // namespace

std::string GameEndText(GameEnd end) {
  const char* what = end == GameEnd::WellFull ? "Game over" : end == GameEnd::Stopped ? "Stopped" : "Replay ended";
  return std::string(what) + " " + DashCode;
}

void ShowLogNote(bool recording, bool replaying) {
  // Recording wins should both flags be set.
  ShowLine(0, recording ? "Recording into" : replaying ? "Replaying" : "", PlayNoteInk);
  ShowLine(1, recording ? "BRIKO.LOG (-s)" : replaying ? "BRIKO.LOG (-r)" : "", PlayNoteInk);
}

void ShowGameEnd(GameEnd end) {
  ShowLine(0, GameEndText(end), PlayEndInk);
  ShowLine(1, "click for the menu", PlayEndInk);
}

}  // namespace briko
