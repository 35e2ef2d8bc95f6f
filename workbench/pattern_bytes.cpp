#include "workbench/pattern_bytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace briko::workbench {

std::optional<std::vector<PatternFileRecord>> ReadPatternFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  if (bytes.size() % PatternFileRecordBytes != 0) {
    error = file.string() + ": " + std::to_string(bytes.size()) + " bytes is not a whole number of " +
            std::to_string(PatternFileRecordBytes) + "-byte pattern records";
    return std::nullopt;
  }
  std::vector<PatternFileRecord> records(bytes.size() / PatternFileRecordBytes);
  for (std::size_t i = 0; i < records.size(); ++i)
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * PatternFileRecordBytes), PatternFileRecordBytes,
                records[i].begin());
  return records;
}

bool WritePatternFile(const std::filesystem::path& file, const std::vector<PatternFileRecord>& records,
                      std::string& error) {
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const PatternFileRecord& record : records)
      out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      error = file.string() + ": cannot be written";
      return false;
    }
  }
  std::error_code failed;
  std::filesystem::rename(temporary, file, failed);
  if (failed) {
    std::filesystem::remove(temporary, failed);
    error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

LoadedPatterns::LoadedPatterns(const std::vector<PatternFileRecord>& records) {
  for (const PatternFileRecord& bytes : records) {
    PatternRecord record;
    PatternFromFileRecord(bytes, record);
    if (!record.Empty()) records_.push_back(record);
  }
  // Linked only once the vector stops moving.
  for (std::size_t i = 0; i < records_.size(); ++i) {
    records_[i].prev = i > 0 ? &records_[i - 1] : nullptr;
    records_[i].next = i + 1 < records_.size() ? &records_[i + 1] : nullptr;
  }
}

}  // namespace briko::workbench
