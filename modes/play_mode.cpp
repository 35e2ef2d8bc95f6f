#include "modes/play_mode.h"

#include "platform/services/random.h"
#include "fonts/bitmap_font.h"
#include "modes/game_step.h"
#include "modes/number_text.h"
#include "modes/piece_log.h"
#include "modes/piece_road.h"
#include "modes/play_status.h"
#include "mouse/mouse.h"
#include "patterns/fast_matcher.h"
#include "patterns/pattern_list.h"
#include "platform/services/services.h"
#include "screen/screen.h"

namespace briko {

std::int32_t Score = 0;

namespace {

Well PlayWell;
Palette PlayPalette;

constexpr std::int16_t PlayWellOffsetX = 64;
constexpr std::int16_t ScoreX = 215;
constexpr std::int16_t ScoreY = 60;
constexpr int ScoreDigits = 6;
constexpr int FallPauseAfterPieceMs = 100;

void EnterPlayScreen() {
  SeedRandomFromClock();
  StartPieceLog();
  WellOffsetX = PlayWellOffsetX;
  Score = 0;
  ColourSet = 1;
  Mouse.HidePointer();
  ShowPicture("PLAY.PIC", "PLAY.PAL", PlayPalette);
  ResetWell(PlayWell);
  DrawWell(PlayWell);
  ShowScore(0);
  ShowLogNote(RecordingLog, ReplayingLog);
}

// The next piece of the game's generator, recorded with "-s" and replaced
// by the log's with "-r". False when the replayed log has ended.
bool NextPlayPiece(Orientation& o) {
  return NextPiece(
      GameRandom(), o,
      [](PieceType type, Orientation drawn) {
        if (RecordingLog) RecordPiece(type, drawn);
      },
      [](Orientation& piece) { return !ReplayingLog || ReplayPiece(piece); });
}

// One piece from its entry to the pause after it. False: the well is full.
bool PlayPiece(const PatternSet& patterns, Orientation o) {
  const auto choose = [&patterns](Orientation piece, Well& well) { return patterns.ChoosePlacement(piece, well); };
  if (!PlayOnePiece(o, PlayWell, &Score, choose, ShownRoad{}).entered) return false;
  ShowScore(Score);
  DelayMs(FallPauseAfterPieceMs);
  return true;
}

GameEnd PlayGame(const PatternSet& patterns) {
  for (;;) {
    Orientation o = 0;
    if (!NextPlayPiece(o)) return GameEnd::LogEnded;
    if (!PlayPiece(patterns, o)) return GameEnd::WellFull;
    // A key ends the game only once a piece is complete.
    if (KeyWaiting()) return GameEnd::Stopped;
  }
}

}  // namespace

void ShowScore(std::int32_t score) {
  ScoresFont.SetColours(7, 24);
  ScoresFont.SetDrawTarget(1);
  ScoresFont.DrawText(ScoreX, ScoreY, ZeroPaddedText(score, ScoreDigits), true);
}

void PlayMode() {
  EnterPlayScreen();
  // The list cannot change during a game, so it is indexed once;
  // without surface tables, which would slow the start more than they
  // speed a game the pace of the screen sets.
  const PatternSet patterns(PatternListHead, IndexKind::BySize, SurfaceTables::None);
  const GameEnd end = PlayGame(patterns);
  ClosePieceLog();
  // [play-status] The wait for the closing click was there before; now it says so.
  ShowGameEnd(end);
  Mouse.ShowPointer();
  std::int16_t x = 0;
  std::int16_t y = 0;
  Mouse.WaitForClick(x, y);  // anywhere; the place is not used
  Mouse.HidePointer();
  // [key-consumed] The key that ended the game (all its bytes, and any
  // typed since) is used up here; left in the buffer it would end every
  // later game after its first piece.
  while (KeyWaiting()) NextKeyByte();
}

}  // namespace briko
