/*
 * Swaps a file's contents through a temporary file in the same directory, so that the rename stays
 * within one file system; the first errno met is kept through the cleanup to explain a failure.
 */
#include "workbench/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace briko::workbench {

namespace {

// The permissions a file created here would get, as the umask leaves them.
mode_t NewFileMode() {
  // umask reports the mask only while setting it, so the old one is put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    // A zero return sets no errno, so one is supplied for the caller to report.
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool Failed(const std::filesystem::path& file, int reason, std::string& error) {
  error = file.string() + ": cannot be written: " + std::strerror(reason);
  return false;
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  std::string temporary = file.string() + ".new-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Failed(file, errno, error);
  struct stat old {};
  const mode_t mode = ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
  int problem = 0;
  // mkstemp gives owner-only permissions, hence fchmod, which the umask does not affect. The chain
  // stops at the first failure, so errno still belongs to that step.
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) problem = errno;
  if (::close(fd) != 0 && problem == 0) problem = errno;
  if (problem == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) problem = errno;
  if (problem != 0) {
    ::unlink(temporary.c_str());
    return Failed(file, problem, error);
  }
  return true;
}

}  // namespace briko::workbench
