/*
 * Cuts whole files into fixed-size records and joins them again, and links records into a list in
 * memory. Reading checks the length first, then passes each record through RecordProblem and gives
 * up at the first bad one. Both directions report failure through a message that begins with the
 * file name, and writing goes through a single whole-file replacement.
 */
#include "workbench/pattern_bytes.h"

#include <algorithm>

#include "board/catalogue.h"
#include "board/well.h"
#include "platform/files/file_replacement.h"
#include "platform/files/record_file.h"
#include "platform/files/whole_file.h"

namespace briko::workbench {


std::optional<std::string> RecordProblem(const PatternFileRecord& record) {
  PatternRecord pattern;
  PatternFromFileRecord(record, pattern);
  // Orientation 0 passes, and its cells are checked like those of any other record.
  if (pattern.orientation > OrientationCount)
    return "orientation " + std::to_string(pattern.orientation) + " has no shape";
  // Reported in the text's reading order: row by row, then column.
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 10; ++c)
      if (const std::uint8_t code = pattern.Cell(c, r); code > CellSolid)
        return "cell code " + std::to_string(code) + " at column " + std::to_string(c) + ", row " + std::to_string(r) +
               " is not one of 0 to 5";
  return std::nullopt;
}

std::optional<std::vector<PatternFileRecord>> ReadPatternFile(const std::filesystem::path& file, std::string& error) {
  std::string problem;
  const auto read = ReadWholeFile(file.string(), problem);
  if (!read) {
    error = file.string() + ": cannot be read: " + problem;
    return std::nullopt;
  }
  const std::string& bytes = *read;
  // An empty file passes and gives an empty list, which is not the same as nothing. With 109-byte
  // records, 218 bytes are two records and 200 bytes are refused.
  if (bytes.size() % PatternFileRecordBytes != 0) {
    error = file.string() + ": " + std::to_string(bytes.size()) + " bytes is not a whole number of " +
            std::to_string(PatternFileRecordBytes) + "-byte pattern records";
    return std::nullopt;
  }
  std::vector<PatternFileRecord> records(bytes.size() / PatternFileRecordBytes);
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * PatternFileRecordBytes), PatternFileRecordBytes,
                records[i].begin());
    if (const auto problem = RecordProblem(records[i])) {
      error = file.string() + ": record " + std::to_string(i + 1) + ": " + *problem;
      return std::nullopt;
    }
  }
  return records;
}

bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  const int status = ReplaceWholeFile(file.string(), bytes);
  // The message is set only on failure, so a successful write leaves the caller's `error` as it
  // was.
  if (status != 0) error = file.string() + ": cannot be written: " + OpeningProblem(status);
  return status == 0;
}

bool WritePatternFile(const std::filesystem::path& file, const std::vector<PatternFileRecord>& records,
                      std::string& error) {
  std::string bytes;
  for (const PatternFileRecord& record : records) bytes.append(record.begin(), record.end());
  return WriteWholeFile(file, bytes, error);
}

// The links point into this object's own vector, which is why the class cannot be copied: a copy's
// links would still lead into the original.
LoadedPatterns::LoadedPatterns(const std::vector<PatternFileRecord>& records) {
  for (const PatternFileRecord& bytes : records) {
    PatternRecord record;
    PatternFromFileRecord(bytes, record);
    if (!record.Empty()) records_.push_back(record);
  }
  // Linked only once the vector stops moving.
  for (std::size_t i = 0; i < records_.size(); ++i) {
    // For records A, empty, B the vector holds A and B: A has no prev and B as next, B has A as
    // prev and no next.
    records_[i].prev = i > 0 ? &records_[i - 1] : nullptr;
    records_[i].next = i + 1 < records_.size() ? &records_[i + 1] : nullptr;
  }
}

}  // namespace briko::workbench
