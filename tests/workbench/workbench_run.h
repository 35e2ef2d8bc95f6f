#pragma once
// Runs of briko-patterns in a copy of the game directory, and the pattern
// files the tests give it.
#include <string>
#include <vector>

#include "patterns/pattern_record.h"
#include "tests/support/game_run.h"

namespace briko::test {

// Runs "./briko-patterns ARGUMENTS" in the directory, standard input from
// `input`.
RunResult RunPatterns(const GameDir& dir, const std::vector<std::string>& arguments, const std::string& input = {});

// The records chained in their order, as the game's list holds them.
std::vector<PatternRecord> Linked(std::vector<PatternRecord> records);

// The bytes of a pattern file holding the records in order.
std::string PatternFileBytes(const std::vector<PatternRecord>& records);

}  // namespace briko::test
