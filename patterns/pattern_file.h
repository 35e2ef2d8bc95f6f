#pragma once
// The pattern file: a bare sequence of 109-byte records in list order.
#include <string_view>

#include "patterns/pattern_record.h"
#include "platform/files/record_file.h"

namespace briko {

constexpr std::string_view PatternFileName = "PATTERNS.BRK";

// The pattern module's start-up step: builds the PatternList from the file.
// A missing file leaves the list empty without a word; one that is there
// but cannot be read stops start-up with a message and exit code 1. Empty
// records are dropped and the links are rebuilt from the record order.
// Records with an unknown orientation or cell codes are kept as they are, so
// that a later save writes them back unchanged.
void LoadPatterns();

// Writes one record with zeros in its link fields.
void WritePatternRecord(RecordFile& file, const PatternRecord& pattern,
                        std::source_location where = std::source_location::current());

}  // namespace briko
