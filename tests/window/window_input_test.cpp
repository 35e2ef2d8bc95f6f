// The window's input and pointer parts; built only with the window.
#ifdef BRIKO_HAS_WINDOW
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/pc.h"
#include "platform/shared/window_buttons.h"
#include "platform/shared/window_keys.h"
#include "platform/shared/window_pointer.h"

namespace briko {
namespace {

TEST(ButtonQueue, AQuickClickBetweenTwoPollsIsDownAtOneAndUpAtTheNext) {
  ButtonQueue queue;
  EXPECT_EQ(queue.Poll(0), 0);
  queue.Change(1, true, 1000);
  queue.Change(1, false, 2000);
  EXPECT_EQ(queue.Poll(14000), 1);
  EXPECT_EQ(queue.Poll(28000), 0);
  EXPECT_EQ(queue.Poll(42000), 0);
}

TEST(ButtonQueue, OneChangePerPollInOrderThenTheLastStateStays) {
  ButtonQueue queue;
  queue.Change(2, true, 0);   // right down
  queue.Change(1, true, 0);   // left down too
  queue.Change(2, false, 0);  // right up
  EXPECT_TRUE(queue.Pending());
  EXPECT_EQ(queue.Poll(10), 2);
  EXPECT_EQ(queue.Poll(20), 3);
  EXPECT_EQ(queue.Poll(30), 1);
  EXPECT_FALSE(queue.Pending());
  EXPECT_EQ(queue.Poll(40), 1);  // still held
  queue.Change(1, true, 50);     // a repeated press changes nothing
  EXPECT_FALSE(queue.Pending());
  queue.Change(4, true, 60);
  queue.Change(0, true, 70);     // a button the driver does not know
  EXPECT_EQ(queue.Poll(80), 5);
  EXPECT_FALSE(queue.Pending());
}

TEST(ButtonQueue, ChangesThatWaitedTooLongCountOnlyForTheStateTheyLeave) {
  ButtonQueue queue;
  // A click while nobody polled: the late poll sees the button up, no click.
  queue.Change(1, true, 0);
  queue.Change(1, false, 100000);
  EXPECT_EQ(queue.Poll(100000 + ButtonQueue::StaleUs + 1), 0);
  EXPECT_FALSE(queue.Pending());
  // A press long ago that is still held shows as held.
  queue.Change(1, true, 1000000);
  EXPECT_EQ(queue.Poll(2000000), 1);
  // Changes still fresh are all seen, even behind stale ones.
  queue.Change(1, false, 3000000);
  queue.Change(1, true, 4000000);
  queue.Change(1, false, 4000010);
  EXPECT_EQ(queue.Poll(4000020), 1);
  EXPECT_EQ(queue.Poll(4000030), 0);
}

TEST(ButtonQueue, KeepsOnlyTheLatestChangesWhenNobodyPolls) {
  ButtonQueue queue;
  for (int i = 0; i < 100; ++i) {
    queue.Change(1, true, 2 * i);
    queue.Change(1, false, 2 * i + 1);
  }
  std::size_t polls = 0;
  while (queue.Pending()) {
    // The states still alternate, so every click is a real press and release.
    EXPECT_EQ(queue.Poll(200 + polls), polls % 2 == 0 ? 1 : 0);
    ++polls;
  }
  EXPECT_EQ(polls, ButtonQueue::Limit);
}

TEST(DosKeyBytes, KeysWithoutTextGiveTheirBiosBytes) {
  const struct {
    SDL_Scancode key;
    bool numLock;
    std::vector<int> bytes;
  } cases[] = {
      {SDL_SCANCODE_RETURN, false, {13}},   {SDL_SCANCODE_KP_ENTER, true, {13}},
      {SDL_SCANCODE_ESCAPE, false, {27}},   {SDL_SCANCODE_TAB, false, {9}},
      {SDL_SCANCODE_BACKSPACE, false, {8}}, {SDL_SCANCODE_UP, false, {0, 72}},
      {SDL_SCANCODE_LEFT, false, {0, 75}},  {SDL_SCANCODE_RIGHT, false, {0, 77}},
      {SDL_SCANCODE_DOWN, false, {0, 80}},  {SDL_SCANCODE_HOME, false, {0, 71}},
      {SDL_SCANCODE_END, false, {0, 79}},   {SDL_SCANCODE_PAGEUP, false, {0, 73}},
      {SDL_SCANCODE_PAGEDOWN, false, {0, 81}}, {SDL_SCANCODE_INSERT, false, {0, 82}},
      {SDL_SCANCODE_DELETE, false, {0, 83}}, {SDL_SCANCODE_F1, false, {0, 59}},
      {SDL_SCANCODE_F7, false, {0, 65}},    {SDL_SCANCODE_F10, false, {0, 68}},
      {SDL_SCANCODE_UP, true, {0, 72}},     // Num Lock is only for the keypad
      {SDL_SCANCODE_KP_8, false, {0, 72}},  {SDL_SCANCODE_KP_3, false, {0, 81}},
      {SDL_SCANCODE_KP_PERIOD, false, {0, 83}},
      {SDL_SCANCODE_KP_8, true, {}},        // a digit: it comes as text
      {SDL_SCANCODE_F11, false, {}},        {SDL_SCANCODE_F12, false, {}},
      {SDL_SCANCODE_A, false, {}},          // letters and space come as text
      {SDL_SCANCODE_SPACE, false, {}},      {SDL_SCANCODE_LSHIFT, false, {}},
  };
  for (const auto& c : cases) {
    KeyBytes bytes = DosKeyBytes(c.key, c.numLock);
    std::vector<int> got(bytes.bytes, bytes.bytes + bytes.count);
    EXPECT_EQ(got, c.bytes) << SDL_GetScancodeName(c.key) << (c.numLock ? " with Num Lock" : "");
  }
}

TEST(DosTextBytes, KeepsPrintableAsciiOnly) {
  EXPECT_EQ(DosTextBytes("a Z9~"), "a Z9~");
  EXPECT_EQ(DosTextBytes("\xc3\xa9x\xd0\xb6"), "x");  // e acute, x, a Cyrillic letter
  EXPECT_EQ(DosTextBytes("\x7f\x1b"), "");
  EXPECT_EQ(DosTextBytes(""), "");
}

class PointerFrame : public ::testing::Test {
 protected:
  static constexpr std::uint8_t Grey = 100;
  std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(pc::ScreenBytes * 3, Grey);
  const std::uint8_t* At(int x, int y) const { return rgb.data() + 3 * (y * pc::ScreenWidth + x); }
  int Changed() const {
    int count = 0;
    for (int i = 0; i < pc::ScreenBytes; ++i) count += rgb[3 * i] != Grey;
    return count;
  }
};

TEST_F(PointerFrame, TipOnThePixelWhiteInsideBlackAround) {
  DrawPointer(rgb.data(), 100, 50);
  EXPECT_EQ(At(100, 50)[0], 0);      // the tip is outline
  EXPECT_EQ(At(101, 52)[0], 255);    // inside the arrow
  EXPECT_EQ(At(101, 52)[2], 255);
  EXPECT_EQ(At(99, 50)[0], Grey);    // nothing left of or above the tip
  EXPECT_EQ(At(100, 49)[0], Grey);
  EXPECT_EQ(At(101, 50)[0], Grey);
  // Every white pixel is surrounded: no fill pixel touches the picture.
  for (int y = 49; y < 70; ++y)
    for (int x = 99; x < 115; ++x)
      if (At(x, y)[0] == 255)
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (dx == 0 || dy == 0) {
              EXPECT_NE(At(x + dx, y + dy)[0], Grey) << x << "," << y;
            }
}

TEST_F(PointerFrame, ClippedAtTheBottomRightCorner) {
  DrawPointer(rgb.data(), 100, 50);
  int whole = Changed();
  rgb.assign(rgb.size(), Grey);
  DrawPointer(rgb.data(), 319, 199);
  EXPECT_EQ(Changed(), 1);  // only the tip is on the screen
  EXPECT_EQ(At(319, 199)[0], 0);
  rgb.assign(rgb.size(), Grey);
  DrawPointer(rgb.data(), 315, 195);
  EXPECT_GT(Changed(), 4);
  EXPECT_LT(Changed(), whole);
}

}  // namespace
}  // namespace briko
#endif
