/*
 * Converts pattern files to plain text and back. Both commands work in whole steps, read, convert,
 * then write, and each step that fails ends the command with a report, so output starts only after
 * the complete input has been converted.
 */
#include <cstdio>
#include <string>

#include "platform/files/whole_file.h"
#include "tools/patterns/commands.h"
#include "workbench/pattern_bytes.h"
#include "workbench/pattern_text.h"

namespace briko::workbench {

namespace {

constexpr const char* ExportHelp =
    "usage: briko-patterns export FILE\n"
    "\n"
    "Writes the pattern file as plain text on standard output: every record\n"
    "in file order, empty ones included, as \"orientation N\" and ten rows of\n"
    "ten cells (o piece, - any, . empty, # block, W wall, S solid). ';' starts\n"
    "a comment. \"briko-patterns import\" turns the text back into the same\n"
    "file, byte for byte, with zeros in the link fields. docs/pattern-text.md\n"
    "describes the form.\n";

constexpr const char* ImportHelp =
    "usage: briko-patterns import TEXT FILE [--allow-empty]\n"
    "\n"
    "Reads pattern text (as \"briko-patterns export\" writes it, or by hand;\n"
    "TEXT - reads standard input) and writes the pattern file FILE, replacing\n"
    "it only once the whole file is written. Malformed text is reported with\n"
    "its line, and then nothing is written. A text without a single pattern\n"
    "(an empty file, a failed export) is refused too, unless --allow-empty\n"
    "asks for an empty pattern list.\n";

constexpr const char* AllowEmpty = "--allow-empty";

// Standard input to its end; false when it cannot be read.
bool ReadStandardInput(std::string& text) {
  char buffer[65536];
  // A read of 0 bytes means either the end or an error, so the loop alone cannot tell them apart;
  // ferror decides afterwards. Text read before an error stays in the string, so the caller must
  // heed the result.
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) text.append(buffer, got);
  return std::ferror(stdin) == 0;
}

}  // namespace

int ExportCommand(const Arguments& arguments) {
  if (HelpAsked(arguments, ExportHelp)) return 0;
  if (arguments.size() != 1)
    return Report("export takes one pattern file; see \"briko-patterns export --help\"", Misused);
  std::string error;
  const auto records = ReadPatternFile(arguments[0], error);
  if (!records) return Report(error);
  const auto text = PatternText(*records, error);
  // The file name is put in front here, while an error from ReadPatternFile is reported just as it
  // comes.
  if (!text) return Report(arguments[0] + ": " + error);
  return PrintOut(*text);
}

int ImportCommand(const Arguments& arguments) {
  if (HelpAsked(arguments, ImportHelp)) return 0;
  Arguments files;
  bool allowEmpty = false;
  // The option may stand anywhere among the arguments. Anything else counts as a file name, so a
  // misspelt option beside two names makes three and fails the count below.
  for (const std::string& argument : arguments) {
    if (argument == AllowEmpty)
      allowEmpty = true;
    else
      files.push_back(argument);
  }
  if (files.size() != 2)
    return Report("import takes a text and a pattern file; see \"briko-patterns import --help\"", Misused);
  // For a real file this is also the path that gets opened; only "-" is renamed for the messages.
  // A file of that name can still be read as "./-".
  const std::string textName = files[0] == "-" ? "standard input" : files[0];
  std::string text;
  std::string error;
  if (files[0] == "-") {
    if (!ReadStandardInput(text)) return Report(textName + ": cannot be read");
  } else {
    auto read = ReadWholeFile(textName, error);
    if (!read) return Report(textName + ": cannot be read: " + error);
    text = std::move(*read);
  }
  const auto records = ParsePatternText(text, error);
  if (!records) return Report(textName + ": " + error);
  // This must come before the write: when an export fails in a pipe, the empty text it leaves
  // would otherwise replace a good pattern file with an empty list.
  if (records->empty() && !allowEmpty)
    return Report(textName + ": holds no pattern; nothing is written (" + AllowEmpty + " writes an empty list)");
  if (!WritePatternFile(files[1], *records, error)) return Report(error);
  return PrintOut(PatternsWritten(records->size(), files[1]));
}

}  // namespace briko::workbench
