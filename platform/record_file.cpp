/*
 * Moves whole records between memory and a POSIX file descriptor. Opening gives back an errno
 * value, while failures in later calls go to RunTimeError, which throws, so a RecordFile on the
 * stack is closed as the stop unwinds. A replacing write goes to a second file that
 * CloseRecordFile renames over the old one; a RecordFile destroyed or assigned over before that
 * closes and unlinks it.
 */
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/stop.h"

namespace briko {

namespace {

// Shared by all files: negative is off, 0 fails the next WriteRecord, and a positive count drops
// by one per write.
int writesBeforeFailure = -1;

int OpenWith(RecordFile& file, std::string_view name, std::size_t recordSize, int flags,
             const std::string& path) {
  // Gives up whatever the file still held, so opening it again leaks no descriptor, and a failed
  // open leaves it empty.
  file = RecordFile{};
  int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  file.fd = fd;
  file.recordSize = recordSize;
  file.name = std::string(name);
  return 0;
}

// A failed write must not leave a half-written replacement lying about.
void DropReplacement(RecordFile& file) {
  if (!file.tempName.empty()) file = RecordFile{};
}

}  // namespace

// An open file given up before CloseRecordFile: a replacement that was being
// written is thrown away, so the old file stays as it was.
static void Abandon(RecordFile& file) {
  // A closed file has fd -1, so a finished replacement is not unlinked. An open one keeps its
  // stale fd here, which both callers overwrite or destroy next.
  if (file.fd < 0) return;
  ::close(file.fd);
  if (!file.tempName.empty()) ::unlink(file.tempName.c_str());
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    Abandon(*this);
    // The source loses its descriptor, so its destructor neither closes nor unlinks anything.
    fd = std::exchange(other.fd, -1);
    recordSize = other.recordSize;
    name = std::move(other.name);
    tempName = std::move(other.tempName);
  }
  return *this;
}

RecordFile::~RecordFile() { Abandon(*this); }

int OpenRecordFile(RecordFile& file, std::string_view name, std::size_t recordSize) {
  return OpenWith(file, name, recordSize, O_RDWR, std::string(name));
}

int CreateRecordFile(RecordFile& file, std::string_view name, std::size_t recordSize) {
  return OpenWith(file, name, recordSize, O_WRONLY | O_CREAT | O_TRUNC, std::string(name));
}

int CreateRecordFileReplacing(RecordFile& file, std::string_view name, std::size_t recordSize) {
  std::string temp = std::string(name) + ".new";
  int status = OpenWith(file, name, recordSize, O_WRONLY | O_CREAT | O_TRUNC, temp);
  if (status == 0) file.tempName = temp;
  return status;
}

void ReadRecord(RecordFile& file, void* record, std::source_location where) {
  if (file.fd < 0) RunTimeError(FileNotOpen, where);
  auto* bytes = static_cast<char*>(record);
  std::size_t done = 0;
  // A read may give less than asked: a 100-byte record can arrive as 60 and then 40 bytes. End of
  // file before the record is full is a ReadError.
  while (done < file.recordSize) {
    ssize_t n = ::read(file.fd, bytes + done, file.recordSize - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RunTimeError(errno, where);
    if (n == 0) RunTimeError(ReadError, where);
    done += static_cast<std::size_t>(n);
  }
}

void WriteRecord(RecordFile& file, const void* record, std::source_location where) {
  if (file.fd < 0) RunTimeError(FileNotOpen, where);
  if (writesBeforeFailure == 0) {
    // Switched off before the report, so that a rescue run by RunTimeError can write its own
    // records.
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
      // Taken before DropReplacement, whose close and unlink may change errno.
      int code = (n == 0 || errno == ENOSPC) ? WriteError : errno;
      DropReplacement(file);
      RunTimeError(code, where);
    }
    done += static_cast<std::size_t>(n);
  }
}

bool AtEndOfFile(RecordFile& file, std::source_location where) {
  if (file.fd < 0) RunTimeError(FileNotOpen, where);
  struct stat info {};
  off_t position = ::lseek(file.fd, 0, SEEK_CUR);
  if (position < 0 || ::fstat(file.fd, &info) != 0) RunTimeError(errno, where);
  // A partial last record is not the end: at 100 of 130 bytes this gives false.
  return position >= info.st_size;
}

void CloseRecordFile(RecordFile& file, std::source_location where) {
  if (file.fd < 0) RunTimeError(FileNotOpen, where);
  if (!file.tempName.empty()) {
    // Synced before the rename, so that after a crash the name does not lead to records that never
    // reached the disk.
    if (::fsync(file.fd) != 0) {
      int code = errno;
      DropReplacement(file);
      RunTimeError(code, where);
    }
  }
  int fd = file.fd;
  // Cleared first, so that the destructor does not close the same number again when a failure
  // below unwinds.
  file.fd = -1;
  if (::close(fd) != 0) RunTimeError(errno, where);
  if (!file.tempName.empty()) {
    if (std::rename(file.tempName.c_str(), file.name.c_str()) != 0) {
      int code = errno;
      ::unlink(file.tempName.c_str());
      RunTimeError(code, where);
    }
    file.tempName.clear();
  }
}

void FailWriteAfter(int count) { writesBeforeFailure = count; }

}  // namespace briko
