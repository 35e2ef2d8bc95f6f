// Play mode run end to end: the real program, headless, with input scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/modes/mode_fixtures.h"
#include "tests/modes/screen_reading.h"

namespace briko::test {
namespace {

using Rows = std::vector<std::string>;

// Plays one game and dumps the screen while it waits for the closing click.
const std::string OneGame = ToPlayMode + "sync\ndump end.dump\nclick 10 10\n" + ExitFromMenu;

std::string Pieces(const std::vector<std::pair<int, int>>& pieces) {
  std::string bytes;
  for (auto [type, orientation] : pieces) {
    bytes += static_cast<char>(type);
    bytes += static_cast<char>(orientation);
  }
  return bytes;
}

Rows EmptyRows(int count) { return Rows(static_cast<std::size_t>(count), ".........."); }

Rows Concat(Rows a, const Rows& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

int BlocksIn(const Rows& rows) {
  int count = 0;
  for (const std::string& row : rows) count += static_cast<int>(std::count(row.begin(), row.end(), '#'));
  return count;
}

struct Game {
  RunResult run;
  ScreenDump end;
};

Game Play(const GameDir& game, const std::vector<std::string>& arguments, const std::string& seed = "7") {
  Game g;
  g.run = game.Run(OneGame, {{"BRIKO_SEED", seed}}, arguments);
  g.end = game.Dump("end.dump");
  return g;
}

// The note while the first piece is complete, and at the closing click.
TEST(PlayMode, TheNoteSaysWhatIsRecordedAndHowTheGameEnded) {
  constexpr std::uint8_t NoteInk = 79, EndInk = 95;
  struct Case {
    std::vector<std::string> arguments;
    std::string log;   // BRIKO.LOG before the run; "-" for none
    bool keyStops;     // a key waits after the first piece
    Rows playing, end;
  };
  // The small font draws the capital O with the zero's glyph.
  const Case cases[] = {
      {{"-s"}, "-", true, {"Recording into", "BRIK0.L0G (-s)"}, {"Stopped \x97", "click for the menu"}},
      {{"-r"}, Pieces({{7, 19}, {7, 19}}), false, {"Replaying", "BRIK0.L0G (-r)"},
       {"Replay ended \x97", "click for the menu"}},
      {{}, "-", false, {"", ""}, {"Game over \x97", "click for the menu"}},
      {{}, "-", true, {"", ""}, {"Stopped \x97", "click for the menu"}},
  };
  for (const Case& c : cases) {
    GameDir game;
    UsePatternFile(game, {});  // every piece drops straight: the well fills soon
    game.Remove("BRIKO.LOG");
    if (c.log != "-") game.Write("BRIKO.LOG", c.log);
    RunResult run = game.Run(ToPlayMode + "dump playing.dump\n" + (c.keyStops ? "key 32\n" : "") +
                                 "sync\ndump end.dump\nclick 10 10\n" + ExitFromMenu,
                             {{"BRIKO_SEED", "7"}}, c.arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const ScreenDump playing = game.Dump("playing.dump"), end = game.Dump("end.dump");
    EXPECT_EQ(PlayNoteOnScreen(playing, game.Path(), NoteInk), c.playing) << c.end[0];
    EXPECT_EQ(PlayNoteOnScreen(end, game.Path(), EndInk), c.end);
  }
}

TEST(PlayMode, ReplayOfKnownPiecesEndsWithTheirWellAndScore) {
  GameDir game;
  UsePatternFile(game, FloorFromTheLeft());
  // Five squares clear two rows (5 + 40), ten upright straights four rows
  // (10 + 160), and an L drops straight, since no pattern is of its type.
  std::vector<std::pair<int, int>> pieces(5, {7, 19});
  pieces.insert(pieces.end(), 10, {1, 2});
  pieces.push_back({2, 3});
  game.Write("BRIKO.LOG", Pieces(pieces));
  Game g = Play(game, {"-r"});
  ASSERT_EQ(g.run.exitCode, 0) << g.run.err;
  ASSERT_TRUE(g.end.Valid());
  EXPECT_EQ(WellOnScreen(g.end, 64),
            Concat(EmptyRows(17), {"....#.....", "....#.....", "....##...."}));
  EXPECT_EQ(ScoreOnScreen(g.end, game.Path()), "000216  ");
  EXPECT_EQ(game.Read("BRIKO.LOG"), Pieces(pieces)) << "a replay leaves the log alone";
}

TEST(PlayMode, AnEmptyLogEndsBeforeAnyPiece) {
  GameDir game;
  game.Write("BRIKO.LOG", "");
  Game g = Play(game, {"-r"});
  ASSERT_EQ(g.run.exitCode, 0) << g.run.err;
  EXPECT_EQ(WellOnScreen(g.end, 64), EmptyRows(20));
  EXPECT_EQ(ScoreOnScreen(g.end, game.Path()), "000000  ");
  // The walls and the floor are drawn too.
  EXPECT_EQ(g.end.Count(100, 51, 104, 175, 250), 21 * 25);
  EXPECT_EQ(g.end.Count(100, 171, 170, 175, 250), 12 * 25);
}

TEST(PlayMode, AThreeByteLogPlaysOnePiece) {
  GameDir game;
  UsePatternFile(game, {});
  game.Write("BRIKO.LOG", "\x07\x13\x01");
  Game g = Play(game, {"-r"});
  ASSERT_EQ(g.run.exitCode, 0) << g.run.err;
  EXPECT_EQ(WellOnScreen(g.end, 64), Concat(EmptyRows(18), {"....##....", "....##...."}));
  EXPECT_EQ(ScoreOnScreen(g.end, game.Path()), "000001  ");
}

TEST(PlayMode, ARecordedGameReplaysToTheSameScreen) {
  GameDir game;
  UsePatternFile(game, FloorFromTheLeft());
  Game recorded = Play(game, {"-s"}, "7");
  ASSERT_EQ(recorded.run.exitCode, 0) << recorded.run.err;
  const std::string log = game.Read("BRIKO.LOG");
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.size() % 2, 0u);
  // The game ended on a full well: the piece that did not fit is logged too.
  EXPECT_GT(BlocksIn(WellOnScreen(recorded.end, 64, 1, 4)), 0);
  for (std::size_t i = 0; i < log.size(); i += 2) {
    const int type = log[i], orientation = log[i + 1];
    EXPECT_TRUE(type >= 1 && type <= 7 && orientation >= 1 && orientation <= 19) << "piece " << i / 2;
  }

  Game replayed = Play(game, {"-r"}, "12345");
  ASSERT_EQ(replayed.run.exitCode, 0) << replayed.run.err;
  EXPECT_EQ(WellOnScreen(replayed.end, 64), WellOnScreen(recorded.end, 64));
  EXPECT_EQ(ScoreOnScreen(replayed.end, game.Path()),
            ScoreOnScreen(recorded.end, game.Path()));
  EXPECT_TRUE(std::equal(replayed.end.bytes.begin(), replayed.end.bytes.begin() + 64000,
                         recorded.end.bytes.begin()))
      << "the whole screen is the same";

  // Another seed without the log is another game.
  Game other = Play(game, {}, "12345");
  EXPECT_NE(WellOnScreen(other.end, 64), WellOnScreen(recorded.end, 64));
}

TEST(PlayMode, EveryRecordedGameStartsTheLogAfresh) {
  GameDir game;
  // The first game runs until the well is full, the second is ended by a
  // key after its first piece.
  RunResult run = game.Run(ToPlayMode + "sync\nclick 10 10\nclick 140 130\nkey 32\nsync\nclick 10 10\n" +
                               ExitFromMenu,
                           {{"BRIKO_SEED", "3"}}, {"-s"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(game.Read("BRIKO.LOG").size(), 2u);
}

TEST(PlayMode, OnlyTheSingleExactSwitchRecordsOrReplays) {
  const std::vector<std::vector<std::string>> commandLines = {
      {"-S"}, {"-R"}, {"-x"}, {"-r", "-r"}, {"-s", "-r"}, {"-r", "x"}};
  for (const auto& arguments : commandLines) {
    const std::string what = testing::PrintToString(arguments);
    GameDir game;
    UsePatternFile(game, {});
    game.Write("BRIKO.LOG", "\x07\x13\x01");
    Game g = Play(game, arguments);
    ASSERT_EQ(g.run.exitCode, 0) << what << g.run.err;
    EXPECT_EQ(game.Read("BRIKO.LOG"), "\x07\x13\x01") << what << ": not emptied";
    // A random game runs until the well is full, not one piece long.
    const std::string score = ScoreOnScreen(g.end, game.Path());
    ASSERT_EQ(score.find('?'), std::string::npos) << what << score;
    EXPECT_GT(std::stoi(score), 1) << what;
    EXPECT_GT(BlocksIn(WellOnScreen(g.end, 64, 1, 4)), 0) << what;
  }
}

TEST(PlayMode, ReplayWithoutALogPlaysRandomPiecesSilently) {
  GameDir game;
  game.Remove("BRIKO.LOG");
  Game g = Play(game, {"-r"});
  ASSERT_EQ(g.run.exitCode, 0) << g.run.err;
  EXPECT_EQ(g.run.out, "\xd0\xb7\xd0\xb0\xd0\xb3\xd1\x80\xd1\x83\xd0\xb6\xd0\xb0\xd0\xb5\xd0\xbc\xd1\x81\xd0\xb8...\n");
  EXPECT_FALSE(game.Exists("BRIKO.LOG"));
  EXPECT_GT(BlocksIn(WellOnScreen(g.end, 64, 1, 4)), 0);
}

TEST(PlayMode, RecordingWithoutALogStopsAtTheFirstPiece) {
  GameDir game;
  std::filesystem::create_directory(game.Path() / "BRIKO.LOG");  // cannot be created as a file
  RunResult run = game.Run(OneGame, {}, {"-s"});
  EXPECT_EQ(run.exitCode, 103) << run.err;
  EXPECT_NE(run.out.find("Runtime error 103 at "), std::string::npos) << run.out;
}

// [key-consumed] The key that ends a game is used up with it, so the next
// game plays until its well is full. A key of two bytes (F1: 0, 59) is used
// up whole.
TEST(PlayMode, AKeyEndsTheGameAfterThePieceAndTheNextGamePlaysOn) {
  for (const std::string key : {"32", "0 59"}) {
    GameDir game;
    UsePatternFile(game, {});
    // The key arrives while the first piece falls.
    RunResult run = game.Run(ToPlayMode + "key " + key + "\nsync\ndump first.dump\nclick 10 10\n" +
                                 "click 140 130\nsync\ndump second.dump\nclick 10 10\n" + ExitFromMenu,
                             {{"BRIKO_SEED", "11"}});
    ASSERT_EQ(run.exitCode, 0) << key << run.err;
    ScreenDump first = game.Dump("first.dump");
    ASSERT_TRUE(first.Valid()) << key;
    EXPECT_EQ(ScoreOnScreen(first, game.Path()), "000001  ") << key;
    const Rows firstWell = WellOnScreen(first, 64);
    EXPECT_EQ(BlocksIn(firstWell), 4) << key;
    EXPECT_EQ(BlocksIn(Rows(firstWell.begin(), firstWell.begin() + 16)), 0) << key << ": the piece has landed";

    ScreenDump second = game.Dump("second.dump");
    ASSERT_TRUE(second.Valid()) << key;
    const std::string score = ScoreOnScreen(second, game.Path());
    ASSERT_EQ(score.find('?'), std::string::npos) << key << score;
    EXPECT_GT(std::stoi(score), 1) << key << ": the second game ran on";
    EXPECT_GT(BlocksIn(WellOnScreen(second, 64, 1, 4)), 0) << key << ": until the well was full";
  }
}

}  // namespace
}  // namespace briko::test
