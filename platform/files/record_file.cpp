/*
 * Moves fixed-size records to and from regular files, reading through a 64 KiB buffer and writing
 * straight to the descriptor. A RecordFile owns what it has open, and a non-empty tempName marks
 * it as the writing end of a replacement. CloseRecordFile then finishes that replacement, while
 * destroying or reassigning the file throws it away. Opening functions return a status; the
 * transfers and the close report failures through RunTimeError.
 */
#include "platform/files/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/files/file_replacement.h"
#include "platform/pc/stop.h"

namespace briko {

namespace {

// Negative means off; otherwise the number of WriteRecord calls that may still succeed.
int writesBeforeFailure = -1;

// Opens only a regular file: a pipe or a device could block the program or
// never end, and a directory is no file of records. The opening itself
// never waits (O_NONBLOCK), and the file is checked once it is open.
int OpenRegular(const std::string& path, int flags, int& fd) {
  struct stat info {};
  // Looking first avoids even opening a pipe or device. A failed stat is passed over, since the
  // file may be about to be created; open reports any real error.
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return NotARegularFile;
  fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  // A pipe without a reader, opened for writing, gives ENXIO, and a directory gives EISDIR.
  if (fd < 0) return errno == ENXIO || errno == EISDIR ? NotARegularFile : errno;
  int status = 0;
  // The name may have come to mean another file since the stat, so the opened one is checked
  // again. Then O_NONBLOCK is taken off for the transfers.
  if (::fstat(fd, &info) != 0) status = errno;
  else if (!S_ISREG(info.st_mode)) status = NotARegularFile;
  else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) status = errno;
  if (status != 0) {
    ::close(fd);
    fd = -1;
  }
  return status;
}

void Adopt(RecordFile& file, int fd, std::string_view name, std::size_t recordSize) {
  file = RecordFile{};
  file.fd = fd;
  file.recordSize = recordSize;
  file.name = std::string(name);
}

// A failed write must not leave a half-written replacement lying about.
void DropReplacement(RecordFile& file) {
  // Assigning an empty RecordFile runs Abandon, which removes the temporary and releases the lock.
  // A file written in place is left open.
  if (!file.tempName.empty()) file = RecordFile{};
}

// The replacement the file is the writing end of.
Replacement ReplacementOf(RecordFile& file) {
  // The descriptors and temporary name are taken out before the file is reset; otherwise the reset
  // would abandon the very replacement being handed over.
  Replacement replacement{file.name, std::exchange(file.tempName, {}), std::exchange(file.fd, -1),
                          std::exchange(file.directoryFd, -1)};
  file = RecordFile{};
  return replacement;
}

}  // namespace

// An open file given up before CloseRecordFile: a replacement that was being
// written is thrown away, so the old file stays as it was.
static void Abandon(RecordFile& file) {
  // directoryFd is set only together with tempName, so the plain case has a single descriptor to
  // close.
  if (!file.tempName.empty()) {
    Replacement replacement = ReplacementOf(file);
    AbandonReplacement(replacement);
  } else if (file.fd >= 0) {
    ::close(file.fd);
  }
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  // Moving a file onto itself would otherwise abandon it first.
  if (this != &other) {
    Abandon(*this);
    // The source is left with -1 for both descriptors, so they are not closed twice.
    fd = std::exchange(other.fd, -1);
    directoryFd = std::exchange(other.directoryFd, -1);
    recordSize = other.recordSize;
    name = std::move(other.name);
    tempName = std::move(other.tempName);
    // Buffer and position must move with the descriptor: its offset is already past the buffered
    // bytes, and losing them would skip records.
    readAhead = std::move(other.readAhead);
    readAt = std::exchange(other.readAt, 0);
  }
  return *this;
}

RecordFile::~RecordFile() { Abandon(*this); }

std::string OpeningProblem(int status) {
  // Both statuses share their numbers with system errors, so they are tested before strerror; a
  // plain EINVAL reads the same way.
  if (status == NotARegularFile) return "not a regular file";
  if (status == FileInUse) return "in use by another program";
  return std::strerror(status);
}

int OpenRecordFile(RecordFile& file, std::string_view name, std::size_t recordSize) {
  file = RecordFile{};
  int fd = -1;
  if (int status = OpenRegular(std::string(name), O_RDONLY, fd); status != 0) return status;
  Adopt(file, fd, name, recordSize);
  return 0;
}

int CreateRecordFile(RecordFile& file, std::string_view name, std::size_t recordSize) {
  // Closes the old file first. If it were the same one, its own lock would make the flock below
  // fail, even within one program.
  file = RecordFile{};
  int fd = -1;
  // Emptied only once it is locked, so that a second writer spoils nothing.
  if (int status = OpenRegular(std::string(name), O_WRONLY | O_CREAT, fd); status != 0) return status;
  int status = 0;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) status = errno == EWOULDBLOCK ? FileInUse : errno;
  else if (::ftruncate(fd, 0) != 0) status = errno;
  if (status != 0) {
    ::close(fd);
    return status;
  }
  Adopt(file, fd, name, recordSize);
  return 0;
}

int CreateRecordFileReplacing(RecordFile& file, std::string_view name, std::size_t recordSize) {
  file = RecordFile{};
  Replacement replacement;
  if (int status = StartReplacement(std::string(name), replacement); status != 0) return status;
  // The name kept is the target with links followed, because ReplacementOf later renames onto it.
  Adopt(file, replacement.fd, replacement.target, recordSize);
  file.tempName = std::move(replacement.temporaryName);
  // Replacement has no destructor, so the descriptors stay open here and now belong to the file.
  file.directoryFd = replacement.directoryFd;
  return 0;
}

bool NameTaken(std::string_view name) {
  struct stat info {};
  return ::lstat(std::string(name).c_str(), &info) == 0;
}

// False at the end of the file, when nothing is left to read ahead.
static bool ReadAhead(RecordFile& file, std::source_location where) {
  if (file.fd < 0) RunTimeError(FileNotOpen, where);
  // Bytes left in the buffer answer without a system call.
  if (file.readAt < file.readAhead.size()) return true;
  file.readAhead.resize(1 << 16);
  file.readAt = 0;
  ssize_t n;
  do n = ::read(file.fd, file.readAhead.data(), file.readAhead.size());
  while (n < 0 && errno == EINTR);
  if (n < 0) {
    // The buffer still has its full 65536 bytes with readAt at 0; uncleared, they would pass for
    // data read.
    file.readAhead.clear();
    RunTimeError(errno, where);
  }
  file.readAhead.resize(static_cast<std::size_t>(n));
  return n > 0;
}

void ReadRecord(RecordFile& file, void* record, std::source_location where) {
  auto* bytes = static_cast<char*>(record);
  std::size_t done = 0;
  // A record may straddle two fillings. With 100-byte records and full reads, 655 records use
  // 65500 bytes, and the next takes the last 36, then 64 from the following read.
  while (done < file.recordSize) {
    // The end of the file is an error here, whether before the record or inside it; callers ask
    // AtEndOfFile first.
    if (!ReadAhead(file, where)) RunTimeError(ReadError, where);
    const std::size_t n = std::min(file.recordSize - done, file.readAhead.size() - file.readAt);
    std::memcpy(bytes + done, file.readAhead.data() + file.readAt, n);
    file.readAt += n;
    done += n;
  }
}

void WriteRecord(RecordFile& file, const void* record, std::source_location where) {
  if (file.fd < 0) RunTimeError(FileNotOpen, where);
  // After FailWriteAfter(2) two writes count down to 0, the third fails and switches the hook off.
  if (writesBeforeFailure == 0) {
    writesBeforeFailure = -1;
    DropReplacement(file);
    RunTimeError(WriteError, where);
  }
  if (writesBeforeFailure > 0) --writesBeforeFailure;
  const auto* bytes = static_cast<const char*>(record);
  std::size_t done = 0;
  while (done < file.recordSize) {
    ssize_t n = ::write(file.fd, bytes + done, file.recordSize - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The code is chosen before DropReplacement, whose system calls may change errno. A full
      // disk and a zero-byte write both become WriteError.
      int code = (n == 0 || errno == ENOSPC) ? WriteError : errno;
      DropReplacement(file);
      RunTimeError(code, where);
    }
    done += static_cast<std::size_t>(n);
  }
}

// May fill the buffer but consumes nothing, so the next ReadRecord still gets those bytes.
bool AtEndOfFile(RecordFile& file, std::source_location where) { return !ReadAhead(file, where); }

void CloseRecordFile(RecordFile& file, std::source_location where) {
  if (file.fd < 0) RunTimeError(FileNotOpen, where);
  if (!file.tempName.empty()) {
    // The file is emptied before the finish, so it counts as closed even when that fails.
    Replacement replacement = ReplacementOf(file);
    if (int status = FinishReplacement(replacement); status != 0) RunTimeError(status, where);
    return;
  }
  // Taken out before closing, so that neither the reset below nor the destructor closes the number
  // again.
  const int fd = std::exchange(file.fd, -1);
  if (::close(fd) != 0) {
    const int code = errno;
    file = RecordFile{};
    RunTimeError(code, where);
  }
}

void FailWriteAfter(int count) { writesBeforeFailure = count; }

}  // namespace briko
