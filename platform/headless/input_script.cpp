/*
 * Turns script text into a list of commands, one line at a time. Each line loses its comment, is
 * split into words, and is matched by its first word to a table entry that says which arguments
 * may follow. The first bad line ends the parse with its number and no commands, so a script is
 * never run in part because of a typing error further down. ReadScriptFile does the same for a
 * file and puts the path before the message.
 */
#include "platform/headless/input_script.h"

#include <charconv>

#include "platform/services/escaped_text.h"
#include "platform/files/whole_file.h"

namespace briko {

namespace {

// The words are views into the line, so its text must outlive them. Counting '\r' as a blank lets
// files with CRLF line ends parse: "key 13\r" gives "key" and "13".
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be a decimal number in range: "12x" fails because reading stops at the x,
// and a number too big for an int fails too. The value may have been written even when the answer
// is false, so use it only on true.
bool Number(std::string_view word, int low, int high, int& value) {
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc{} && end == word.data() + word.size() && value >= low &&
         value <= high;
}

// Fits an int, but a thousand times as much does not; the headless backend therefore widens it
// before turning it into microseconds.
constexpr int MaxWaitMs = 100000000;

struct Shape {
  std::string_view name;
  ScriptCommand::Kind kind;
  int count;  // numbers wanted; -1: one or more key bytes; 0 with file: a file name
  // Highest x for the commands that take two numbers: 319 in screen pixels, 639 in driver units.
  int maxX;
  bool file;
};

constexpr Shape Shapes[] = {
    {"key", ScriptCommand::Kind::Key, -1, 255, false},
    {"click", ScriptCommand::Kind::Click, 2, 319, false},
    {"rawclick", ScriptCommand::Kind::RawClick, 2, 639, false},
    {"move", ScriptCommand::Kind::Move, 2, 319, false},
    {"press", ScriptCommand::Kind::Press, 0, 0, false},
    {"release", ScriptCommand::Kind::Release, 0, 0, false},
    {"wait", ScriptCommand::Kind::Wait, 1, 0, false},
    {"sync", ScriptCommand::Kind::Sync, 0, 0, false},
    {"dump", ScriptCommand::Kind::Dump, 0, 0, true},
    {"shot", ScriptCommand::Kind::Shot, 0, 0, true},
};

// Checks the words after the command name against its shape.
std::string ReadArguments(const Shape& shape, const std::vector<std::string_view>& words,
                          ScriptCommand& command) {
  // The command name is words[0]. ParseScript passes no empty list, so this cannot wrap below
  // zero.
  std::size_t given = words.size() - 1;
  // A file name is a single word, so it can hold neither blanks nor '#'.
  if (shape.file) {
    if (given != 1) return std::string(shape.name) + " takes one file name";
    command.file = std::string(words[1]);
    return {};
  }
  if (shape.count == -1) {
    if (given == 0) return "key takes one or more bytes";
    for (std::size_t i = 1; i < words.size(); ++i) {
      int byte;
      if (!Number(words[i], 0, 255, byte)) return "key bytes are decimal numbers from 0 to 255";
      command.numbers.push_back(byte);
    }
    return {};
  }
  // For press, release and sync the count is 0, and this is their whole check.
  if (given != static_cast<std::size_t>(shape.count))
    return std::string(shape.name) + " takes " + std::to_string(shape.count) + " number(s)";
  if (shape.kind == ScriptCommand::Kind::Wait) {
    int ms;
    if (!Number(words[1], 0, MaxWaitMs, ms)) return "wait takes milliseconds from 0 to " + std::to_string(MaxWaitMs);
    command.numbers.push_back(ms);
    return {};
  }
  if (shape.count == 2) {
    int x, y;
    if (!Number(words[1], 0, shape.maxX, x))
      return "x must be from 0 to " + std::to_string(shape.maxX);
    if (!Number(words[2], 0, 199, y)) return "y must be from 0 to 199";
    command.numbers = {x, y};
  }
  return {};
}

}  // namespace

// Text with no commands gives an empty list, which is a success and not the same as nullopt.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error) {
  std::vector<ScriptCommand> commands;
  int lineNumber = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is still read: substr takes all that is left, and the text is
    // then emptied to end the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so the number agrees with an editor's.
    ++lineNumber;
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    const Shape* shape = nullptr;
    for (const Shape& s : Shapes)
      if (s.name == words[0]) shape = &s;
    if (!shape) {
      error = "line " + std::to_string(lineNumber) + ": unknown command \"" + EscapedText(words[0]) + "\"";
      return std::nullopt;
    }
    // The line number stays with the command, since the backend names it when the script gets
    // stuck at run time.
    ScriptCommand command{shape->kind, {}, {}, lineNumber};
    if (std::string problem = ReadArguments(*shape, words, command); !problem.empty()) {
      error = "line " + std::to_string(lineNumber) + ": " + problem;
      return std::nullopt;
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

std::optional<std::vector<ScriptCommand>> ReadScriptFile(const std::string& path,
                                                         std::string& error) {
  std::string problem;
  const auto text = ReadWholeFile(path, problem);
  if (!text) {
    error = "cannot read " + path + ": " + problem;
    return std::nullopt;
  }
  auto commands = ParseScript(*text, error);
  if (!commands) error = path + " " + error;
  return commands;
}

}  // namespace briko
