/*
 * Tries a short list of directories in order and writes the bytes to the first that takes them
 * whole. Inside a directory it looks for the first free numbered name, and a write that fails
 * partway removes its file before the next directory is tried. The caller learns the path that was
 * written, or nothing.
 */
#include "platform/files/rescue_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace briko {

namespace {

constexpr int MostRescueNumbers = 999;

std::vector<std::filesystem::path> RescuePlaces() {
  std::error_code error;
  // With an error code given, a failure here yields an empty path instead of an exception;
  // WriteRescueFile skips it.
  std::vector<std::filesystem::path> places{std::filesystem::current_path(error)};
  if (const char* home = std::getenv("HOME"); home && *home) places.emplace_back(home);
  const char* temporary = std::getenv("TMPDIR");
  places.emplace_back(temporary && *temporary ? temporary : "/tmp");
  return places;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // A write error the system reports late can still turn up here, while there are other
  // directories to try.
  return ::fsync(fd) == 0;
}

// A new file in the directory, never one that is there already; false when
// the directory cannot take it.
bool WriteNewFileIn(const std::filesystem::path& directory, std::string_view belongsTo, std::string_view bytes,
                    std::filesystem::path& written) {
  const std::filesystem::path patternFile(belongsTo);
  for (int number = 1; number <= MostRescueNumbers; ++number) {
    // The stem drops any directory in belongsTo: "maps/ONE.BRK" for /tmp gives
    // /tmp/ONE-RESCUE-1.BRK.
    written = directory / (patternFile.stem().string() + "-RESCUE-" + std::to_string(number) +
                           patternFile.extension().string());
    // O_EXCL makes the test for an existing name and the creation one step, so nothing already
    // there is truncated.
    const int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    const bool whole = WriteAll(fd, bytes);
    // The close stands first in the condition so that it runs even after a failed write.
    if (::close(fd) == 0 && whole) return true;
    ::unlink(written.c_str());
    return false;
  }
  return false;
}

}  // namespace

std::optional<std::string> WriteRescueFile(std::string_view belongsTo, std::string_view bytes) {
  for (const std::filesystem::path& place : RescuePlaces()) {
    if (place.empty()) continue;
    std::filesystem::path written;
    if (WriteNewFileIn(place, belongsTo, bytes, written)) return written.string();
  }
  return std::nullopt;
}

}  // namespace briko
