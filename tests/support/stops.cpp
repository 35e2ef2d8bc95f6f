/*
 * Turns a program stop into a value that a test can check, and gives file tests a throwaway
 * current directory. Write and Read resolve a relative name against whatever directory is current.
 */
#include "tests/support/stops.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "platform/pc/stop.h"

namespace briko::test {

namespace fs = std::filesystem;

Stopped RunUntilStop(const std::function<void()>& action) {
  Stopped result;
  testing::internal::CaptureStdout();
  try {
    action();
  } catch (const ProgramStop& stop) {
    result.code = stop.code;
  }
  // Fetching the text also ends the capture, so this runs after a stop and a plain return alike.
  result.out = testing::internal::GetCapturedStdout();
  return result;
}

ScratchDirectory::ScratchDirectory() {
  std::random_device random;
  dir_ = fs::temp_directory_path() / ("briko-scratch-" + std::to_string(random()));
  fs::create_directories(dir_);
  previous_ = fs::current_path();
  fs::current_path(dir_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // Steps out before deleting, since some systems refuse to remove the current directory; the
  // error codes keep the destructor from throwing.
  fs::current_path(previous_, ignored);
  fs::remove_all(dir_, ignored);
}

void ScratchDirectory::Write(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

std::string ScratchDirectory::Read(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace briko::test
