/*
 * Replaces a file by writing a temporary beside it and renaming that over the target.
 * StartReplacement follows links, locks the target's directory, checks the old file, clears
 * leftovers and opens the temporary; the caller then writes to its descriptor and ends with
 * FinishReplacement or AbandonReplacement. What is still held travels in the Replacement, where -1
 * or an empty name means nothing to give up, so one clean-up serves success and failure alike. The
 * lock lasts as long as directoryFd stays open.
 */
#include "platform/files/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <utility>

#include "platform/files/record_file.h"
#include "platform/pc/stop.h"

namespace briko {

namespace {

// Cycles are found by counting alone: 39 links leading to a file still resolve, while a chain of
// 40 gives ELOOP.
constexpr int MostLinksFollowed = 40;
constexpr std::string_view TemporaryMark = ".new-";
// RemoveStale knows leftovers by this mark and length, so changing either would strand those of
// earlier saves. For "a.dat" a temporary could be "a.dat.new-x7Kq2B".
constexpr std::size_t TemporaryTailLength = 6;
constexpr int MostNameTries = 100;

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsTemporaryOf(const std::string& name, const std::string& targetBase) {
  const std::string prefix = targetBase + std::string(TemporaryMark);
  // The exact length keeps longer names out: for target "s" only names of 1 + 5 + 6 = 12
  // characters can match. The tail's characters are not examined.
  return name.size() == prefix.size() + TemporaryTailLength && name.starts_with(prefix);
}

std::string RandomTail() {
  static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 generator{std::random_device{}()};
  // sizeof counts the closing zero, 63 in all, and the range includes both ends, so the last index
  // is 61, the '9'.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
  std::string tail;
  for (std::size_t i = 0; i < TemporaryTailLength; ++i) tail += Letters[pick(generator)];
  return tail;
}

// The mode of the old file, which the new one keeps; nothing when there is
// none yet. Gives 0, or the status that refuses the replacement.
int ReplaceableMode(const std::string& target, std::optional<mode_t>& mode) {
  struct stat old {};
  // With no old file the mode stays unset, which makes CreateTemporary leave the new file its
  // default mode.
  if (::stat(target.c_str(), &old) != 0) return errno == ENOENT ? 0 : errno;
  if (!S_ISREG(old.st_mode)) return NotARegularFile;
  // [read-only-open] A rename needs no leave of the old file: ask for it,
  // so that a file the user could not write is never replaced.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  // Keeps the permission, set-id and sticky bits and drops the file type, which fchmod does not
  // take.
  mode = old.st_mode & 07777;
  return 0;
}

// Removes the temporaries of the target, files or directories; a link or
// anything else under such a name was not made by a save.
void RemoveStale(const std::string& target, bool directories) {
  namespace fs = std::filesystem;
  const std::string base = BaseNameOf(target);
  std::error_code error;
  // Clearing up is best effort: an error on opening or reading the directory just ends the loop,
  // and the save goes on.
  for (fs::directory_iterator entry(DirectoryOf(target), error), end; !error && entry != end;
       entry.increment(error)) {
    if (!IsTemporaryOf(entry->path().filename().string(), base)) continue;
    std::error_code ignored;  // one that cannot be removed stays
    // symlink_status looks at the entry itself, so a link counts as neither file nor directory and
    // stays, whatever it leads to.
    const fs::file_type type = entry->symlink_status(ignored).type();
    if (type == (directories ? fs::file_type::directory : fs::file_type::regular)) fs::remove_all(entry->path(), ignored);
  }
}

}  // namespace

int FollowLinks(const std::string& name, std::string& target) {
  target = name;
  for (int hops = 0; hops < MostLinksFollowed; ++hops) {
    struct stat info {};
    // A missing end is a success: saving through a dangling link creates the file the link names.
    if (::lstat(target.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    std::string link(static_cast<std::size_t>(info.st_size) + 1, '\0');
    // readlink writes no closing zero; the length it returns is what cuts the string to size.
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0) return errno;
    link.resize(static_cast<std::size_t>(length));
    // A relative link is read from the directory the link is in.
    const std::size_t slash = target.rfind('/');
    // For example, "saves/cur" holding "a.dat" becomes "saves/a.dat". A link in the working
    // directory has no slash before it and needs no prefix.
    if (!link.starts_with('/') && slash != std::string::npos) link = target.substr(0, slash + 1) + link;
    target = link;
  }
  return ELOOP;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/a" the part before the slash is empty, so the root is named outright.
  return slash == 0 ? "/" : path.substr(0, slash);
}

int LockDirectory(int directoryFd, const std::string& target) {
  constexpr timespec Pause{0, 10'000'000};
  bool said = false;
  // Tries every 10 ms instead of blocking in flock, so that a pending quit signal is noticed
  // between tries.
  while (::flock(directoryFd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    if (QuitSignalPending()) return EINTR;
    // [lock-wait-said] Otherwise a held lock looks like a hang.
    if (!said)
      std::fprintf(stderr, "%s: %s: waiting for another program's save in the same directory to end\n",
                   program_invocation_short_name, target.c_str());
    said = true;
    ::nanosleep(&Pause, nullptr);
  }
  return 0;
}

void RemoveStaleTemporaries(const std::string& target) { RemoveStale(target, false); }

void RemoveStaleTemporaryDirectories(const std::string& target) { RemoveStale(target, true); }

int CreateTemporary(const std::string& target, std::optional<mode_t> mode, std::string& temporaryName) {
  for (int tries = 0; tries < MostNameTries; ++tries) {
    // Being in the target's own directory lets the rename stay within one directory, the one that
    // is locked and later synced.
    temporaryName = target + std::string(TemporaryMark) + RandomTail();
    // O_EXCL also refuses a link planted under the name, dangling or not.
    const int fd = ::open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // The mode given to open is reduced by the umask; fchmod sets the old file's mode exactly.
      if (!mode || ::fchmod(fd, *mode) == 0) return fd;
      // close and unlink may overwrite errno, which the caller reads.
      const int error = errno;
      ::close(fd);
      ::unlink(temporaryName.c_str());
      errno = error;
      return -1;
    }
    // Only a name already taken is worth another random tail; other errors would come again.
    if (errno != EEXIST) return -1;
  }
  return -1;  // errno is EEXIST
}

int StartReplacement(const std::string& name, Replacement& replacement) {
  // This assignment closes nothing, so a replacement still under way must not be passed in.
  replacement = Replacement{};
  int status = FollowLinks(name, replacement.target);
  if (status != 0) return status;
  const std::string& target = replacement.target;
  replacement.directoryFd = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (replacement.directoryFd < 0) return errno;
  std::optional<mode_t> mode;
  // The lock comes before the checks and the clearing up: once it is held, a matching temporary
  // cannot belong to another save that keeps to this lock.
  status = LockDirectory(replacement.directoryFd, target);
  if (status == 0) status = ReplaceableMode(target, mode);
  if (status == 0) {
    RemoveStaleTemporaries(target);
    replacement.fd = CreateTemporary(target, mode, replacement.temporaryName);
    if (replacement.fd < 0) status = errno;
  }
  if (status != 0) AbandonReplacement(replacement);
  return status;
}

int FinishReplacement(Replacement& replacement) {
  // The contents must reach the disk before the rename, or a crash could leave the target's name
  // on an incomplete file.
  int status = ::fsync(replacement.fd) == 0 ? 0 : errno;
  // The descriptor is given up even if close fails, so AbandonReplacement cannot close it a second
  // time. An earlier sync error takes precedence over one from close.
  if (::close(std::exchange(replacement.fd, -1)) != 0 && status == 0) status = errno;
  if (status == 0 && std::rename(replacement.temporaryName.c_str(), replacement.target.c_str()) != 0) status = errno;
  if (status != 0) {
    AbandonReplacement(replacement);
    return status;
  }
  // After the rename the temporary name is no longer ours; cleared, it is not unlinked below.
  replacement.temporaryName.clear();
  // The new name must survive a power loss too.
  status = ::fsync(replacement.directoryFd) == 0 ? 0 : errno;
  AbandonReplacement(replacement);  // gives up the directory's lock
  // An error here comes from the directory sync alone; the new file already stands under the
  // target's name.
  return status;
}

void AbandonReplacement(Replacement& replacement) {
  if (replacement.fd >= 0) ::close(replacement.fd);
  if (!replacement.temporaryName.empty()) ::unlink(replacement.temporaryName.c_str());
  // Closed last, so the lock is held until the temporary is gone.
  if (replacement.directoryFd >= 0) ::close(replacement.directoryFd);
  replacement = Replacement{};
}

int TryReplacement(const std::string& name) {
  Replacement replacement;
  const int status = StartReplacement(name, replacement);
  // After a failed start the replacement is already reset, and this does nothing.
  AbandonReplacement(replacement);
  return status;
}

int ReplaceWholeFile(const std::string& name, std::string_view bytes) {
  Replacement replacement;
  if (int status = StartReplacement(name, replacement); status != 0) return status;
  // write may take only part of the bytes, so the loop goes on with the rest. Empty input skips it
  // and still replaces the target, with an empty file.
  while (!bytes.empty()) {
    const ssize_t written = ::write(replacement.fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of zero bytes sets no errno, so EIO stands in. The status is taken before the
      // clean-up can change errno.
      const int status = written == 0 ? EIO : errno;
      AbandonReplacement(replacement);
      return status;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return FinishReplacement(replacement);
}

}  // namespace briko
