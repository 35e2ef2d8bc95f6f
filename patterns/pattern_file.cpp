#include "patterns/pattern_file.h"

#include <cerrno>
#include <memory>
#include <string>

#include "patterns/pattern_list.h"
#include "platform/pc/console.h"
#include "platform/pc/stop.h"

namespace briko {

namespace {
// Gives the block back when a read stops the program halfway.
struct ReleaseRecord {
  void operator()(PatternRecord* record) const { ReleasePatternRecord(record); }
};
}  // namespace

void LoadPatterns() {
  PatternListHead = nullptr;
  RecordFile file;
  if (int status = OpenRecordFile(file, PatternFileName, PatternFileRecordBytes); status != 0) {
    // [unreadable-patterns] Counting such a file as empty lost it at the
    // next save; a link that leads nowhere is such a file too.
    if (status == ENOENT && !NameTaken(PatternFileName)) return;
    ConsoleWrite(Bell);
    ConsoleWrite("Cannot read " + std::string(PatternFileName) + ": " + OpeningProblem(status));
    ConsoleEndLine();
    StopProgram(FailureExitCode);
  }

  PatternRecord* last = nullptr;
  while (!AtEndOfFile(file)) {
    std::unique_ptr<PatternRecord, ReleaseRecord> block(AllocatePatternRecord());
    PatternFileRecord bytes;
    ReadRecord(file, bytes.data());
    PatternFromFileRecord(bytes, *block);
    if (block->Empty()) continue;  // dropped; its block goes back to the heap

    PatternRecord* record = block.release();
    if (last == nullptr) {
      record->prev = nullptr;
      PatternListHead = record;
    } else {
      last->next = record;
      record->prev = last;
    }
    last = record;
  }
  if (last != nullptr) last->next = nullptr;
  CloseRecordFile(file);
}

void WritePatternRecord(RecordFile& file, const PatternRecord& pattern, std::source_location where) {
  const PatternFileRecord bytes = PatternToFileRecord(pattern);
  WriteRecord(file, bytes.data(), where);
}

}  // namespace briko
