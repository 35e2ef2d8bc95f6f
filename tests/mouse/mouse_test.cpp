/*
 * Plays scripted mouse samples to the global Mouse and checks what it makes of them. FreshMouse
 * puts a test backend with the chosen kind of driver in place, resets Mouse and then initialises
 * it, in that order, so that Init meets the right driver. A test fills the backend's samples
 * afterwards, and each poll that reaches the driver takes the next one. The backend also counts
 * those polls, which shows when no driver was asked.
 */
#include <gtest/gtest.h>

#include "mouse/mouse.h"
#include "platform/pc/pc.h"
#include "tests/support/stops.h"
#include "tests/support/test_backend.h"

namespace briko {
namespace {

// Button bits of a sample; 0 means that neither is down.
constexpr std::uint16_t Left = 1, Right = 2;

// A fresh mouse on a fresh machine, initialised as the shell does it.
test::TestBackend& FreshMouse(MouseDriverKind kind = MouseDriverKind::Normal) {
  test::TestBackend& backend = test::UseTestBackend(kind);
  // Mouse is global: without the reset, a button held at the end of one test could give a click in
  // the next.
  Mouse = MouseDevice{};
  Mouse.Init(10, 10);
  return backend;
}

TEST(Mouse, ClickIsTheReleaseSeenByTheFirstPollAfterIt) {
  test::TestBackend& backend = FreshMouse();
  // Polls 1 to 3 see the button held, poll 4 sees it up and reports the click, and poll 5 sees no
  // change and clears it.
  backend.samples = {{10, 10, Left}, {10, 10, Left}, {10, 10, Left}, {10, 10, 0}, {10, 10, 0}};
  const bool expected[] = {false, false, false, true, false};
  for (bool click : expected) {
    Mouse.PollMouse();
    EXPECT_EQ(Mouse.LeftClick, click);
  }
}

// Pressed between the first two polls, released before the third: the
// press alone is no click, the poll that sees the release gives one, and
// the next poll clears it.
TEST(Mouse, APressBetweenPollsClicksOnlyAtThePollThatSeesItsRelease) {
  test::TestBackend& backend = FreshMouse();
  backend.samples = {{0, 0, 0}, {0, 0, Left}, {0, 0, 0}, {0, 0, 0}};
  const bool expected[] = {false, false, true, false};
  for (bool click : expected) {
    Mouse.PollMouse();
    EXPECT_EQ(Mouse.LeftClick, click);
    EXPECT_FALSE(Mouse.RightClick);
  }
}

TEST(Mouse, EachButtonHasItsOwnClick) {
  test::TestBackend& backend = FreshMouse();
  // The second sample releases the right button and presses the left one at once, so a single poll
  // must report a right click and a left press.
  backend.samples = {{0, 0, Right}, {0, 0, Left}};
  Mouse.PollMouse();
  Mouse.PollMouse();
  EXPECT_TRUE(Mouse.RightClick);
  EXPECT_FALSE(Mouse.LeftClick);
  EXPECT_TRUE(Mouse.LeftDown);
}

TEST(Mouse, CornerPositionGivesCellsAndHalvedX) {
  test::TestBackend& backend = FreshMouse();
  // Cells count from 1 and come from the full x: 639 / 10 + 1 = 64 and 199 / 10 + 1 = 20. Only the
  // returned x is halved, 639 / 2 = 319. The wait ends at the second sample, the release, and uses
  // up the click.
  backend.samples = {{639, 199, Left}, {639, 199, 0}};
  std::int16_t x = 0, y = 0;
  Mouse.WaitForClick(x, y);
  EXPECT_EQ(Mouse.CellX, 64);
  EXPECT_EQ(Mouse.CellY, 20);
  EXPECT_EQ(x, 319);
  EXPECT_EQ(y, 199);
  EXPECT_FALSE(Mouse.LeftClick);
  EXPECT_EQ(backend.polls, 2);
}

TEST(Mouse, PointerRequestsNeverNest) {
  FreshMouse();
  Mouse.HidePointer();  // before any show: no driver call, stays hidden
  EXPECT_FALSE(pc::PointerVisible());
  Mouse.ShowPointer();
  Mouse.ShowPointer();
  EXPECT_TRUE(pc::PointerVisible());
  Mouse.HidePointer();  // one hide undoes both shows
  EXPECT_FALSE(pc::PointerVisible());
  Mouse.ShowPointer();
  EXPECT_TRUE(pc::PointerVisible());
}

TEST(Mouse, DriverPresentOnlyWhenTheVectorLeadsToAnAnsweringDriver) {
  struct Case {
    MouseDriverKind kind;
    bool installed;
  } const cases[] = {
      {MouseDriverKind::Normal, true},
      {MouseDriverKind::NoVector, false},
      {MouseDriverKind::IretVector, false},
      {MouseDriverKind::DeadDriver, false},
  };
  for (const Case& c : cases) {
    test::TestBackend& backend = FreshMouse(c.kind);
    EXPECT_EQ(Mouse.Installed, c.installed);
    EXPECT_EQ(Mouse.Status, c.installed ? 0 : -1);
    EXPECT_EQ(Mouse.ButtonCount, c.installed ? 3 : 0);
    backend.samples = {{100, 50, Left}, {100, 50, 0}};
    Mouse.PollMouse();
    Mouse.PollMouse();
    EXPECT_EQ(Mouse.LeftClick, c.installed);
    EXPECT_EQ(backend.polls, c.installed ? 2 : 0) << "no driver call without a driver";
  }
}

TEST(Mouse, ZeroCellSizeIsADivisionByZero) {
  test::UseTestBackend();
  // Set up by hand because FreshMouse passes a cell size of 10. Init accepts the zero width; the
  // stop comes only when a poll divides by it.
  Mouse = MouseDevice{};
  Mouse.Init(0, 10);
  EXPECT_EQ(test::RunUntilStop([] { Mouse.PollMouse(); }).code, 200);
}

}  // namespace
}  // namespace briko
