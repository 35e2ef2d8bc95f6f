/*
 * Runs the pattern program through the shell and passes its input and output through files in the
 * game directory, which stay there after the run. The other helpers build pattern lists in memory
 * and turn them into file bytes.
 */
#include "tests/workbench/workbench_run.h"

#include <sys/wait.h>

#include <cstdlib>

namespace briko::test {

namespace {
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  // A single quote closes the string, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
}  // namespace

RunResult RunPatterns(const GameDir& dir, const std::vector<std::string>& arguments, const std::string& input) {
  dir.Write("stdin.txt", input);
  std::string command = "cd " + Quote(dir.Path().string()) + " && ./briko-patterns";
  for (const std::string& argument : arguments) command += " " + Quote(argument);
  command += " <stdin.txt >stdout.txt 2>stderr.txt";
  const int status = std::system(command.c_str());
  RunResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = dir.Read("stdout.txt");
  result.err = dir.Read("stderr.txt");
  return result;
}

// The links point into the vector's own buffer. Returning the parameter moves that buffer, so they
// hold; a copy's links would still point at the original's records.
std::vector<PatternRecord> Linked(std::vector<PatternRecord> records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].prev = i > 0 ? &records[i - 1] : nullptr;
    records[i].next = i + 1 < records.size() ? &records[i + 1] : nullptr;
  }
  return records;
}

std::string PatternFileBytes(const std::vector<PatternRecord>& records) {
  std::string bytes;
  for (const PatternRecord& record : records) {
    const PatternFileRecord file = PatternToFileRecord(record);
    bytes.append(file.begin(), file.end());
  }
  return bytes;
}

}  // namespace briko::test
