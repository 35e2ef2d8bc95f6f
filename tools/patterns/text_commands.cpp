#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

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
    "usage: briko-patterns import TEXT FILE\n"
    "\n"
    "Reads pattern text (as \"briko-patterns export\" writes it, or by hand;\n"
    "TEXT - reads standard input) and writes the pattern file FILE, replacing\n"
    "it only once the whole file is written. Malformed text is reported with\n"
    "its line, and then nothing is written.\n";

}  // namespace

int ExportCommand(const Arguments& arguments) {
  if (HelpAsked(arguments, ExportHelp)) return 0;
  if (arguments.size() != 1)
    return Report("export takes one pattern file; see \"briko-patterns export --help\"", Misused);
  std::string error;
  const auto records = ReadPatternFile(arguments[0], error);
  if (!records) return Report(error);
  const auto text = PatternText(*records, error);
  if (!text) return Report(arguments[0] + ": " + error);
  std::fwrite(text->data(), 1, text->size(), stdout);
  return 0;
}

int ImportCommand(const Arguments& arguments) {
  if (HelpAsked(arguments, ImportHelp)) return 0;
  if (arguments.size() != 2)
    return Report("import takes a text and a pattern file; see \"briko-patterns import --help\"", Misused);
  const std::string& textName = arguments[0];
  std::string text;
  if (textName == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(textName, std::ios::binary);
    if (!in) return Report(textName + ": cannot be read");
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string error;
  const auto records = ParsePatternText(text, error);
  if (!records) return Report(textName + ": " + error);
  if (!WritePatternFile(arguments[1], *records, error)) return Report(error);
  return 0;
}

}  // namespace briko::workbench
