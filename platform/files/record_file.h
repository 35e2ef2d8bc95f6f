#pragma once
// Files of fixed-size records. Every transfer moves exactly one whole record;
// every failure but the opening status stops with a run-time error report.
#include <cerrno>
#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace briko {

struct RecordFile {
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept { *this = std::move(other); }
  RecordFile& operator=(RecordFile&& other) noexcept;
  // A stop that unwinds past an open file must not leave it open.
  ~RecordFile();

  int fd = -1;
  std::size_t recordSize = 0;
  std::string name;
  // When set, the file is being written under tempName and replaces name
  // only once it is complete and on disk (see CreateRecordFileReplacing);
  // directoryFd is then name's directory, locked until then.
  std::string tempName;
  int directoryFd = -1;
  // Bytes read ahead of the records handed out, so that a long file is not
  // read one record a system call.
  std::vector<char> readAhead;
  std::size_t readAt = 0;
};

// Opening statuses besides the operating system's error numbers.
constexpr int NotARegularFile = EINVAL;  // a directory, a pipe, a device
constexpr int FileInUse = EWOULDBLOCK;   // another program is writing it

// An opening status in words, for a console message.
std::string OpeningProblem(int status);

// [read-only-open] Opens an existing regular file for reading at its first
// record; nothing ever writes through it, so a read-only file opens too.
// Gives 0, or the operating system's error number, or NotARegularFile.
int OpenRecordFile(RecordFile& file, std::string_view name, std::size_t recordSize);
// Creates the file, or empties an existing regular one, for writing from its
// start. [save-lock] The file stays locked while it is open: a second writer
// gets FileInUse and the file is left alone.
int CreateRecordFile(RecordFile& file, std::string_view name, std::size_t recordSize);
// [atomic-save] As CreateRecordFile, but the records go to a new file beside the old one,
// which CloseRecordFile puts in its place only when everything is written and
// synced. A failure on the way leaves the old file as it was. A name that is
// a link saves into the file it leads to, in that file's directory, keeping
// its mode. An old file that the user may not write is never replaced.
int CreateRecordFileReplacing(RecordFile& file, std::string_view name, std::size_t recordSize);

// Whether the directory holds an entry of that name, even a link that leads
// nowhere.
bool NameTaken(std::string_view name);

void ReadRecord(RecordFile& file, void* record,
                std::source_location where = std::source_location::current());
void WriteRecord(RecordFile& file, const void* record,
                 std::source_location where = std::source_location::current());
bool AtEndOfFile(RecordFile& file, std::source_location where = std::source_location::current());
void CloseRecordFile(RecordFile& file, std::source_location where = std::source_location::current());

// Test hook: the next `count` writes succeed and the one after fails with an
// I/O error, as a full disk would. A negative count switches it off.
void FailWriteAfter(int count);

}  // namespace briko
