// The program from start to exit on the headless backend.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/game_run.h"

namespace briko {
namespace {

using test::GameDir;
using test::RunResult;

// Printed before the checks of mouse, files and memory can fail, so the failing runs below expect
// it ahead of their message.
constexpr char Loading[] = "загружаемси...\n";
constexpr char TitleToExit[] =
    "key 13\n"          // the title waits for any key
    "click 138 170\n";  // the menu's exit

TEST(Program, TitleMenuAndExit) {
  GameDir game;
  RunResult run = game.Run(TitleToExit);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, Loading);
  EXPECT_EQ(run.err, "");
}

// The expected pixels and colours come from the data files in the game's own directory, so a
// changed picture needs no change here.
TEST(Program, TheMenuOnTheScreenIsItsPictureInItsColours) {
  GameDir game;
  RunResult run = game.Run(
      "dump title.bin\n"
      "key 0 80\n"  // a key without a character ends the title too
      "sync\n"
      "dump menu.bin\n"
      "click 138 170\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  test::ScreenDump title = game.Dump("title.bin"), menu = game.Dump("menu.bin");
  // Pixel and Dac read with at(), which throws on a dump that is missing or too short, so the size
  // is checked first.
  ASSERT_TRUE(title.Valid());
  ASSERT_TRUE(menu.Valid());
  std::string titlePic = game.Read("TITLE.PIC"), menuPic = game.Read("MENU.PIC");
  std::string titlePal = game.Read("TITLE.PAL"), menuPal = game.Read("MENU.PAL");
  // A dump holds 64000 bytes of screen memory followed by 768 of DAC; only the first part is
  // compared with a picture file.
  auto screen = [](const test::ScreenDump& d) { return std::string(d.bytes.begin(), d.bytes.begin() + 64000); };
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing two strings of 64000 bytes.
  EXPECT_TRUE(screen(title) == titlePic);
  EXPECT_TRUE(screen(menu) == menuPic) << "the pointer never enters screen memory";
  // 765 = 255 * 3 stops before colour 255, which the fades leave alone and which is checked
  // separately below.
  for (int i = 0; i < 765; ++i)
    ASSERT_EQ(menu.bytes[64000 + i], static_cast<std::uint8_t>(menuPal[i])) << "component " << i;
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(menu.Dac(255, c), static_cast<std::uint8_t>(titlePal[765 + c])) << "colour 255 is the title's";
}

TEST(Program, ClicksOutsideTheAreasAndOnTheModesKeepTheMenuGoing) {
  GameDir game;
  RunResult run = game.Run(
      "key 32\n"
      "click 120 156\n"  // between play and exit: no area
      "rawclick 185 20\n"  // halves to 92: just outside the editor area
      "click 138 170\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(Program, MouseClicksDoNotEndTheTitle) {
  GameDir game;
  // With no key before it, the click would give exit code 0 if the title took it and the menu then
  // saw it.
  RunResult run = game.Run("click 138 170\n");
  EXPECT_EQ(run.exitCode, 250) << "the title reads keys only; the script ran dry";
  EXPECT_THAT(run.err, testing::HasSubstr("script"));
}

TEST(Program, WithoutAWorkingMouseDriverItSaysSo) {
  for (const char* mouse : {"none", "iret", "dead"}) {
    GameDir game;
    // The script is the one that exits with 0 on a working mouse, so the setting alone makes the
    // difference.
    RunResult run = game.Run(TitleToExit, {{"BRIKO_MOUSE", mouse}});
    EXPECT_EQ(run.exitCode, 1) << mouse;
    EXPECT_EQ(run.out, std::string(Loading) + "\aMouse not installed!\n") << mouse;
  }
}

TEST(Program, MissingDataFileIsNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {"TITLE.PIC", "Файл не найден "}, {"TITLE.PAL", "Файл не найден "},
      {"MENU.PIC", "Файл не найден "},  {"MENU.PAL", "Файл не найден "},
      {"sample.bin", "File not open "}, {"scores.bin", "File not open "},  // still in text mode
  };
  for (auto [file, message] : cases) {
    GameDir game;
    // The directory is made anew for each case, so only one file is missing at a time.
    game.Remove(file);
    RunResult run = game.Run(TitleToExit);
    EXPECT_EQ(run.exitCode, 1) << file;
    EXPECT_EQ(run.out, std::string(Loading) + "\a" + message + file + "\n");
  }
}

TEST(Program, NoMemoryForTheBackBuffer) {
  GameDir game;
  // One byte less than the 64000 a full 320 by 200 picture takes.
  RunResult run = game.Run(TitleToExit, {{"BRIKO_HEAP", "63999"}});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, std::string(Loading) + "\aнедостаточно памяти 1\n");
}

TEST(Program, MalformedScriptStopsBeforeStartUp) {
  GameDir game;
  // The first line is good and the second lacks its y. Empty output shows that the whole script is
  // parsed before the program prints its loading line.
  RunResult run = game.Run("key 13\nclick 1\n");
  EXPECT_EQ(run.exitCode, 250);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, testing::HasSubstr("line 2"));
}

}  // namespace
}  // namespace briko
