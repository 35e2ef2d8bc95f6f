/*
 * Loads pictures and palettes from files with more bytes than needed, with too few, or not there
 * at all. The fixture supplies the scratch directory and the test backend, and loads that must
 * fail run inside RunUntilStop so that their exit code and message can be compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/pc/pc.h"
#include "platform/pc/stop.h"
#include "screen/screen.h"
#include "tests/support/stops.h"
#include "tests/support/test_backend.h"

namespace briko {
namespace {

class PictureFiles : public testing::Test {
 protected:
  void SetUp() override { test::UseTestBackend(); }
  static void Write(const char* name, std::size_t size, char fill) {
    test::ScratchDirectory::Write(name, std::string(size, fill));
  }
  test::ScratchDirectory scratch_;
};

TEST_F(PictureFiles, LoadsTheFirstRecordOfALongerFile) {
  // One byte more than the 320 x 200 pixels, and below 800 bytes for a palette of 768: the surplus
  // must do no harm.
  Write("A.PIC", 64001, 5);
  Write("A.PAL", 800, 7);
  LoadPicture("A.PIC");
  Palette p{};
  LoadPalette(p, "A.PAL");
  ShowBackBuffer();
  EXPECT_EQ(pc::ScreenMemory()[0], 5);
  EXPECT_EQ(pc::ScreenMemory()[63999], 5);
  EXPECT_EQ(p[767], 7);
}

TEST_F(PictureFiles, MissingFileSwitchesToTextAndReportsItsName) {
  // Entered first, so that text mode at the end proves a switch.
  SetGraphicsMode();
  Palette p{};
  test::Stopped stopped = test::RunUntilStop([&] { LoadPalette(p, "EDITOR.PAL"); });
  EXPECT_EQ(stopped.code, FailureExitCode);
  EXPECT_EQ(stopped.out, "\aФайл не найден EDITOR.PAL\n");
  EXPECT_EQ(pc::VideoMode(), pc::TextMode);
}

TEST_F(PictureFiles, ShortFileIsAReadError) {
  // One byte short of a full picture.
  Write("A.PIC", 63999, 1);
  test::Stopped stopped = test::RunUntilStop([] { LoadPicture("A.PIC"); });
  EXPECT_EQ(stopped.code, 100);
  EXPECT_THAT(stopped.out, testing::MatchesRegex("Runtime error 100 at screen/screen\\.cpp:[0-9]+\\.\n"));
}

}  // namespace
}  // namespace briko
