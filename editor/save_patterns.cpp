#include "editor/save_patterns.h"

#include <new>

#include "patterns/pattern_file.h"
#include "patterns/pattern_list.h"
#include "platform/files/rescue_file.h"
#include "platform/services/services.h"

namespace briko {

namespace {

// The records of a save: the list in order, or the emptied CurrentPattern
// alone for an empty list.
template <typename Write>
void ForEachSavedRecord(Write write) {
  if (PatternListHead == nullptr) {
    CurrentPattern->orientation = 0;
    write(*CurrentPattern);
  } else {
    for (const PatternRecord* p = PatternListHead; p != nullptr; p = p->next) write(*p);
  }
}

}  // namespace

void SavePatterns() {
  RecordFile file;
  // [atomic-save] A new file replaces the old one only once it is whole, so
  // a write that fails leaves every saved pattern as it was.
  if (int status = CreateRecordFileReplacing(file, PatternFileName, PatternFileRecordBytes); status != 0)
    RunTimeError(status);
  ForEachSavedRecord([&file](const PatternRecord& p) { WritePatternRecord(file, p); });
  CloseRecordFile(file);
}

std::string RescuePatterns() {
  std::string bytes;
  try {
    ForEachSavedRecord([&bytes](const PatternRecord& p) {
      const PatternFileRecord record = PatternToFileRecord(p);
      bytes.append(record.begin(), record.end());
    });
    if (auto path = WriteRescueFile(PatternFileName, bytes)) return "The patterns are saved in " + *path;
  } catch (const std::bad_alloc&) {  // the report must still be written
  }
  return "The patterns could not be saved anywhere.";
}

}  // namespace briko
