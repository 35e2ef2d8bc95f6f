/*
 * Opens a path, refuses whatever is not a regular file, and reads the rest in blocks until the
 * end. ReadWholeFile gets its descriptor from OpenReadableFile, and both hold it in a guard that
 * closes it on every return.
 */
#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace briko {

namespace {

// Closes the descriptor when the read is over, whichever way it ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

int OpenReadableFile(const std::string& path, std::string& error) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  struct stat status {};
  // Asks about the open descriptor, not the path, so the answer holds for the very file that will
  // be read.
  if (::fstat(file.fd, &status) != 0) {
    error = std::strerror(errno);
    return -1;
  }
  if (!S_ISREG(status.st_mode)) {
    error = S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
    return -1;
  }
  // Leaves -1 in the guard, so its destructor does not close the descriptor the caller now owns.
  return std::exchange(file.fd, -1);
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error) {
  const Descriptor file{OpenReadableFile(path, error)};
  if (file.fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got == 0) return bytes;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace briko
