#include "editor/save_patterns.h"

#include "patterns/pattern_file.h"
#include "patterns/pattern_list.h"
#include "platform/services.h"

namespace briko {

void SavePatterns() {
  RecordFile file;
  // [atomic-save] Mended: emptying the old file first lost every pattern when a write failed.
  if (int status = CreateRecordFileReplacing(file, PatternFileName, PatternFileRecordBytes); status != 0)
    RunTimeError(status);
  if (PatternListHead == nullptr) {
    CurrentPattern->orientation = 0;
    WritePatternRecord(file, *CurrentPattern);
  } else {
    for (const PatternRecord* p = PatternListHead; p != nullptr; p = p->next) WritePatternRecord(file, *p);
  }
  CloseRecordFile(file);
}

}  // namespace briko
