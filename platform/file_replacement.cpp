/*
 * Provides the steps of replacing a file by way of a temporary beside it: finding the real target
 * behind links, locking its directory, clearing leftovers and creating the new file.
 * CreateTemporary and RemoveStaleTemporaries share one naming pattern, the target's name plus a
 * mark and a random tail, so a change to one must be made in the other. Stale files are cleared by
 * name alone, without asking who owns them, which is why the directory lock has to be held first.
 */
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <random>

#include "platform/stop.h"

namespace briko {

namespace {

constexpr int MostLinksFollowed = 40;
constexpr std::string_view TemporaryMark = ".new-";
constexpr std::size_t TemporaryTailLength = 6;
constexpr int MostNameTries = 100;

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The exact length keeps other files out: for target "a" the name "a.new-AbC123" matches with 1 +
// 5 + 6 = 12 characters, while "a.new-notes.txt" is too long. The tail's characters are not
// checked.
bool IsTemporaryOf(const std::string& name, const std::string& targetBase) {
  const std::string prefix = targetBase + std::string(TemporaryMark);
  return name.size() == prefix.size() + TemporaryTailLength && name.starts_with(prefix);
}

std::string RandomTail() {
  static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 generator{std::random_device{}()};
  // sizeof counts the closing null: 62 characters make 63, so the inclusive upper bound is 61, the
  // last letter's index.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
  std::string tail;
  for (std::size_t i = 0; i < TemporaryTailLength; ++i) tail += Letters[pick(generator)];
  return tail;
}

}  // namespace

int FollowLinks(const std::string& name, std::string& target) {
  target = name;
  for (int hops = 0; hops < MostLinksFollowed; ++hops) {
    struct stat info {};
    // A missing file ends the walk with success, so a dangling link yields the path it points to.
    if (::lstat(target.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    std::string link(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0) return errno;
    // readlink adds no terminating null; its return value is the only measure of the text.
    link.resize(static_cast<std::size_t>(length));
    // A relative link is read from the directory the link is in.
    const std::size_t slash = target.rfind('/');
    // For "/a/b/link" holding "../c" this gives "/a/b/../c". A bare name has no directory part, so
    // its link is used as it stands.
    if (!link.starts_with('/') && slash != std::string::npos) link = target.substr(0, slash + 1) + link;
    target = link;
  }
  return ELOOP;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int LockDirectory(int directoryFd) {
  constexpr timespec Pause{0, 10'000'000};
  // Tries without blocking and sleeps 10 ms between tries, so that a quit signal is noticed while
  // another process holds the lock. An EINTR from flock itself is retried unless a quit is
  // pending.
  while (::flock(directoryFd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    if (QuitSignalPending()) return EINTR;
    ::nanosleep(&Pause, nullptr);
  }
  return 0;
}

void RemoveStaleTemporaries(const std::string& target) {
  namespace fs = std::filesystem;
  const std::string base = BaseNameOf(target);
  std::error_code error;
  // The error-code overloads make a directory that cannot be opened or read end the loop instead
  // of throwing.
  for (fs::directory_iterator entry(DirectoryOf(target), error), end; !error && entry != end;
       entry.increment(error)) {
    // A link or anything else under such a name was not made by a save.
    if (IsTemporaryOf(entry->path().filename().string(), base) && entry->is_regular_file(error) &&
        !entry->is_symlink(error))
      fs::remove(entry->path(), error);
  }
}

int CreateTemporary(const std::string& target, std::optional<mode_t> mode, std::string& temporaryName) {
  for (int tries = 0; tries < MostNameTries; ++tries) {
    temporaryName = target + std::string(TemporaryMark) + RandomTail();
    // O_EXCL also refuses a link planted under the name, dangling or not.
    const int fd = ::open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // The mode given to open is reduced by the umask; fchmod sets the wanted one exactly.
      if (!mode || ::fchmod(fd, *mode) == 0) return fd;
      // close and unlink may overwrite errno, so the cause is kept across them.
      const int error = errno;
      ::close(fd);
      ::unlink(temporaryName.c_str());
      errno = error;
      return -1;
    }
    // Only a name already taken is worth another random tail; other errors would come back.
    if (errno != EEXIST) return -1;
  }
  return -1;  // errno is EEXIST
}

}  // namespace briko
