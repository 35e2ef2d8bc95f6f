/*
 * Tests the script parser, then the headless machine that feeds a script's commands to the program
 * as mouse and key input. Commands are carried out in order, and one that waits for a mouse poll
 * or for time holds back those behind it. Time is a virtual clock, and asking for input after the
 * last command stops the program with code 250. Mouse is global, so the tests that poll it reset
 * it first.
 */
#include <gtest/gtest.h>

#include "mouse/mouse.h"
#include "platform/headless/input_script.h"
#include "platform/pc/pc.h"
#include "platform/services/services.h"
#include "tests/support/headless.h"
#include "tests/support/stops.h"

namespace briko {
namespace {

TEST(Script, MalformedLinesAreNamed) {
  struct Case {
    const char* text;
    const char* error;
  } const cases[] = {
      {"key 13\nfly 1 2\n", "line 2: unknown command \"fly\""},
      {"click 320 10", "line 1: x must be from 0 to 319"},
      {"rawclick 640 10", "line 1: x must be from 0 to 639"},
      {"move 10 200", "line 1: y must be from 0 to 199"},
      {"key 256", "line 1: key bytes are decimal numbers from 0 to 255"},
      {"key", "line 1: key takes one or more bytes"},
      {"# comment\n\n  wait -1", "line 3: wait takes milliseconds from 0 to 100000000"},
      {"wait 100000001", "line 1: wait takes milliseconds from 0 to 100000000"},
      // Bytes of a garbage line never reach the terminal as they are.
      {"\x1b[2J\x07\xff\\\"x 1", "line 1: unknown command \"\\x1B[2J\\x07\\xFF\\\\\\\"x\""},
      {"dump", "line 1: dump takes one file name"},
      {"press 1", "line 1: press takes 0 number(s)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(Script, CommentsAndBlankLinesAreIgnored) {
  std::string error;
  auto commands = ParseScript("# title\n\nkey 0 72   # cursor up\n\t click 10 20\r\n", error);
  ASSERT_TRUE(commands) << error;
  ASSERT_EQ(commands->size(), 2u);
  EXPECT_EQ((*commands)[0].numbers, (std::vector<int>{0, 72}));
  // The tab before click and the carriage return after it are skipped as blanks.
  EXPECT_EQ((*commands)[1].line, 4);
}

// Runs an action that has to ask for input past the script's end. Standard error is captured
// first, so that the closing message can be compared.
int StopCodeOf(void (*action)()) {
  testing::internal::CaptureStderr();
  int code = test::RunUntilStop(action).code;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "script ended\n");
  return code;
}

TEST(Headless, ClickIsPressAtOnePollAndReleaseAtTheNext) {
  test::UseHeadlessMachine("click 150 80\nmove 3 4\n");
  Mouse = MouseDevice{};
  Mouse.Init(10, 10);
  Mouse.PollMouse();
  EXPECT_TRUE(Mouse.LeftDown);
  // Script x runs from 0 to 319 but the mouse reports a width of 640, so 150 becomes 300; y stays
  // as it is.
  EXPECT_EQ(Mouse.X, 300);
  EXPECT_EQ(Mouse.Y, 80);
  Mouse.PollMouse();
  EXPECT_TRUE(Mouse.LeftClick);
  // The click took two polls, so the move is carried out by the third, and the fourth finds the
  // script at its end.
  Mouse.PollMouse();
  EXPECT_EQ(Mouse.X, 6);
  EXPECT_EQ(test::VirtualMs(), 3.0) << "every poll is a millisecond";
  EXPECT_EQ(StopCodeOf([] { Mouse.PollMouse(); }), 250);
}

TEST(Headless, KeysWaitForTheirTurnBehindMouseCommands) {
  test::UseHeadlessMachine("key 65\nclick 1 1\nkey 66\n");
  Mouse = MouseDevice{};
  Mouse.Init(10, 10);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(NextKeyByte(), 65);
  EXPECT_FALSE(KeyWaiting()) << "the click is pending: other requests carry out nothing";
  // One poll for the press and one for the release; after that the second key is next in line.
  Mouse.PollMouse();
  Mouse.PollMouse();
  EXPECT_TRUE(Mouse.LeftClick);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(NextKeyByte(), 66);
  EXPECT_EQ(StopCodeOf([] { NextKeyByte(); }), 250);
}

TEST(Headless, WaitHoldsCommandsUntilTheVirtualClockHasAdvanced) {
  test::UseHeadlessMachine("wait 50\nkey 1\n");
  EXPECT_FALSE(KeyWaiting());
  // The hold ends at exactly 50 ms: after 49 the key is still held back, and one more brings it
  // out.
  DelayMs(49);
  EXPECT_FALSE(KeyWaiting());
  DelayMs(1);
  EXPECT_TRUE(KeyWaiting());
}

TEST(Headless, AKeyReadSleepsThroughAWait) {
  test::UseHeadlessMachine("wait 500\nkey 9\n");
  // Nothing else advances the clock here, so the read itself must move it over the 500 ms and not
  // fail for want of a key.
  EXPECT_EQ(NextKeyByte(), 9);
  EXPECT_EQ(test::VirtualMs(), 500.0);
}

TEST(Headless, SyncHoldsUntilAMousePoll) {
  test::UseHeadlessMachine("sync\nkey 7\n");
  Mouse = MouseDevice{};
  Mouse.Init(10, 10);
  // Asking for a key does not get past the sync, however long the program asks.
  EXPECT_FALSE(KeyWaiting());
  Mouse.PollMouse();
  EXPECT_TRUE(KeyWaiting());
}

}  // namespace
}  // namespace briko
