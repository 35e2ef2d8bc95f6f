/*
 * Writes pattern records as text and reads such text back. The parser goes line by line with
 * `rowsRead` as its state: GridSize means no pattern is open and an orientation line must come
 * next, a lower value means the next line is row `rowsRead` + 1. Both directions stop at the first
 * problem and give no partial result. The notes the writer adds stand after ';', so the parser
 * drops them.
 */
#include "workbench/pattern_text.h"

#include <charconv>

#include "board/catalogue.h"
#include "platform/services/escaped_text.h"
#include "workbench/pattern_bytes.h"

namespace briko::workbench {

namespace {

constexpr int GridSize = 10;

// The comment is cut before the blanks are trimmed, so blanks ahead of a ';' do not count as
// cells. '\r' is trimmed for files with CRLF line ends. The result is a view into the caller's
// text.
std::string_view Trimmed(std::string_view line) {
  const std::size_t comment = line.find(';');
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

// Blanks and bytes outside printable ASCII are shown by number, a tab as "byte 9". The cast keeps
// bytes above 127 from showing as negative where char is signed.
std::string Quoted(char c) {
  if (c >= 0x21 && c <= 0x7e) return std::string("'") + c + "'";
  return "byte " + std::to_string(static_cast<unsigned char>(c));
}

// "orientation N" with N from 0 to 19; false with a message otherwise.
bool ParseOrientationLine(std::string_view line, std::uint8_t& orientation, std::string& error) {
  constexpr std::string_view Keyword = "orientation";
  if (line.substr(0, Keyword.size()) != Keyword) {
    error = "expected \"orientation N\" to begin a pattern, found \"" + EscapedExcerpt(line) + "\"";
    return false;
  }
  const std::string_view number = Trimmed(line.substr(Keyword.size()));
  int value = -1;
  const auto [end, failed] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars stops at the first character that is no digit and still reports success, so "7x" is
  // refused only because `end` falls short of the end.
  if (number.empty() || failed != std::errc{} || end != number.data() + number.size()) {
    error = "\"" + EscapedExcerpt(number) + "\" is not an orientation number";
    return false;
  }
  // Checked while still an int: narrowed first, 256 would turn into 0 and pass.
  if (value < 0 || value > OrientationCount) {
    error = "orientation " + std::to_string(value) + " is outside 1 to 19 (or 0 for an empty record)";
    return false;
  }
  orientation = static_cast<std::uint8_t>(value);
  return true;
}

bool ParseRow(std::string_view line, int r, PatternRecord& pattern, std::string& error) {
  if (line.size() != GridSize) {
    error = "row " + std::to_string(r) + " has " + std::to_string(line.size()) + " cells, not 10";
    return false;
  }
  for (int c = 1; c <= GridSize; ++c) {
    // The position in CellCharacters is the cell code itself: '#' stands at 3 and is stored as 3.
    const std::size_t code = CellCharacters.find(line[c - 1]);
    if (code == std::string_view::npos) {
      error = Quoted(line[c - 1]) + " in row " + std::to_string(r) + ", column " + std::to_string(c) +
              " is not a cell (o piece, - any, . empty, # block, W wall, S solid)";
      return false;
    }
    pattern.Cell(c, r) = static_cast<std::uint8_t>(code);
  }
  return true;
}

}  // namespace

char CellCharacter(std::uint8_t code) { return code < CellCharacters.size() ? CellCharacters[code] : '?'; }

std::optional<std::string> PatternText(const std::vector<PatternFileRecord>& records, std::string& error) {
  std::string text = "; briko pattern list: " + std::to_string(records.size()) + " records\n";
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Must come before the rows are written, since the code indexes CellCharacters there without a
    // bounds check.
    if (const auto problem = RecordProblem(records[i])) {
      error = "record " + std::to_string(i + 1) + ": " + *problem;
      return std::nullopt;
    }
    PatternRecord pattern;
    PatternFromFileRecord(records[i], pattern);
    text += "\norientation " + std::to_string(pattern.orientation);
    // Only a record that is not empty has a piece type to name. An empty one still gets its ten
    // rows, so the parser reads back as many records as were written.
    text += pattern.Empty() ? "  ; empty record\n"
                            : "  ; piece type " + std::to_string(TypeOf(pattern.orientation)) + "\n";
    for (int r = 1; r <= GridSize; ++r) {
      for (int c = 1; c <= GridSize; ++c) text += CellCharacters[pattern.Cell(c, r)];
      text += '\n';
    }
  }
  return text;
}

std::optional<std::vector<PatternFileRecord>> ParsePatternText(std::string_view text, std::string& error) {
  std::vector<PatternFileRecord> records;
  PatternRecord pattern;
  int rowsRead = GridSize;  // no pattern open
  int lineNumber = 0;
  int patternLine = 0;
  // Editors that save UTF-8 may put a byte-order mark first; it is no text.
  constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  std::size_t at = text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
  while (at < text.size()) {
    // A last line without '\n' makes find give npos, which min turns into the text's size; `at`
    // then passes the end and the loop stops.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = Trimmed(text.substr(at, end - at));
    at = end + 1;
    ++lineNumber;
    // Skipped only after being counted, so that line numbers in messages match an editor's. Blank
    // lines may also stand between the rows of a pattern.
    if (line.empty()) continue;
    std::string problem;
    if (rowsRead == GridSize) {
      pattern = PatternRecord{};
      if (!ParseOrientationLine(line, pattern.orientation, problem)) {
        error = "line " + std::to_string(lineNumber) + ": " + problem;
        return std::nullopt;
      }
      rowsRead = 0;
      patternLine = lineNumber;
      continue;
    }
    // Tested ahead of ParseRow, which would otherwise report a missing row as a wrong cell count.
    if (line.starts_with("orientation")) {
      error = "line " + std::to_string(lineNumber) + ": a new pattern begins, but the one begun on line " +
              std::to_string(patternLine) + " has only " + std::to_string(rowsRead) + " of its 10 rows";
      return std::nullopt;
    }
    if (!ParseRow(line, rowsRead + 1, pattern, problem)) {
      error = "line " + std::to_string(lineNumber) + ": " + problem;
      return std::nullopt;
    }
    // The tenth row both stores the record and returns the parser to the state with no pattern
    // open.
    if (++rowsRead == GridSize) records.push_back(PatternToFileRecord(pattern));
  }
  // A text without patterns never leaves the starting value GridSize, so it gives an empty list,
  // not an error.
  if (rowsRead != GridSize) {
    error = "line " + std::to_string(lineNumber) + ": the text ends after " + std::to_string(rowsRead) +
            " of the 10 rows of the pattern begun on line " + std::to_string(patternLine);
    return std::nullopt;
  }
  return records;
}

}  // namespace briko::workbench
