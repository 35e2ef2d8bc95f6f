#pragma once
// Pattern files as the workbench reads and writes them: whole files of
// 109-byte records, with errors for the person at the command line instead
// of the game's run-time stops.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "patterns/pattern_record.h"

namespace briko::workbench {

// What is wrong with a record no pattern can be made of: an orientation
// without a shape or a cell code outside 0 to 5. Nothing for a good one.
std::optional<std::string> RecordProblem(const PatternFileRecord& record);

// [checked-records] Every record of the file in file order, empty ones
// included. Gives nothing, with a message in `error`, when the file cannot
// be read, its length is not a whole number of records, or a record has a
// problem ("FILE: record N: " and the problem).
std::optional<std::vector<PatternFileRecord>> ReadPatternFile(const std::filesystem::path& file, std::string& error);

// Puts the bytes in place of `file` as the game saves its list: links
// followed, whole or not at all, never over what is not a regular file the
// user may write. False, with "FILE: cannot be written: reason", on failure.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// Replaces `file` with the records (WriteWholeFile). False, with a message,
// on failure.
bool WritePatternFile(const std::filesystem::path& file, const std::vector<PatternFileRecord>& records,
                      std::string& error);

// The pattern list the game's loader builds from these records: empty
// records dropped, the others linked in file order.
class LoadedPatterns {
 public:
  explicit LoadedPatterns(const std::vector<PatternFileRecord>& records);
  LoadedPatterns(const LoadedPatterns&) = delete;
  LoadedPatterns& operator=(const LoadedPatterns&) = delete;

  const PatternRecord* Head() const { return records_.empty() ? nullptr : records_.data(); }
  const std::vector<PatternRecord>& Records() const { return records_; }

 private:
  std::vector<PatternRecord> records_;
};

}  // namespace briko::workbench
