#pragma once
// Files of fixed-size records. Every transfer moves exactly one whole record;
// every failure but the opening status stops with a run-time error report.
#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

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
  // only once it is complete and on disk (see CreateRecordFileReplacing).
  std::string tempName;
};

// Opens an existing file for reading and writing at its first record.
// Gives 0, or the operating system's error number.
int OpenRecordFile(RecordFile& file, std::string_view name, std::size_t recordSize);
// Creates the file, or empties an existing one, for writing from its start.
int CreateRecordFile(RecordFile& file, std::string_view name, std::size_t recordSize);
// [atomic-save] As CreateRecordFile, but the records go to a new file beside the old one,
// which CloseRecordFile puts in its place only when everything is written and
// synced. A failure on the way leaves the old file as it was.
int CreateRecordFileReplacing(RecordFile& file, std::string_view name, std::size_t recordSize);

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
