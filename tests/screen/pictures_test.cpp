#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/pc.h"
#include "platform/stop.h"
#include "screen/screen.h"
#include "tests/support/test_backend.h"

namespace briko {
namespace {

namespace fs = std::filesystem;

class PictureFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("briko-pictures-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
    test::UseTestBackend();
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  static void Write(const char* name, std::size_t size, char fill) {
    std::ofstream(name, std::ios::binary) << std::string(size, fill);
  }
  fs::path dir_, previous_;
};

TEST_F(PictureFiles, LoadsTheFirstRecordOfALongerFile) {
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
  SetGraphicsMode();
  testing::internal::CaptureStdout();
  Palette p{};
  try {
    LoadPalette(p, "EDITOR.PAL");
    ADD_FAILURE() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.code, 0);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\aФайл не найден EDITOR.PAL\n");
  EXPECT_EQ(pc::VideoMode(), pc::TextMode);
}

TEST_F(PictureFiles, ShortFileIsAReadError) {
  Write("A.PIC", 63999, 1);
  testing::internal::CaptureStdout();
  try {
    LoadPicture("A.PIC");
    ADD_FAILURE() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.code, 100);
  }
  EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::MatchesRegex("Runtime error 100 at .*:[0-9]+\\.\n"));
}

}  // namespace
}  // namespace briko
