/*
 * Joins two pattern files into a third: both inputs are read completely into memory and put one
 * after the other, and only then is the output written, which is what lets the output path name
 * one of the inputs.
 */
#include <string>

#include "tools/patterns/commands.h"
#include "workbench/pattern_bytes.h"
#include "workbench/pattern_front.h"

namespace briko::workbench {

namespace {
constexpr const char* Help =
    "usage: briko-patterns front FIRST REST OUT\n"
    "\n"
    "Writes the pattern file OUT: the patterns of FIRST in their order, then\n"
    "the patterns of REST in theirs (empty records of both left out). The game\n"
    "tries the patterns from the first, so those of FIRST decide wherever they\n"
    "fit. OUT may be one of the two; it is replaced only once it is complete.\n"
    "\n"
    "For example, your own patterns ahead of the default library:\n"
    "  briko-patterns front MINE.BRK PATTERNS.BRK PATTERNS.BRK\n";
}  // namespace

int FrontCommand(const Arguments& arguments) {
  if (HelpAsked(arguments, Help)) return 0;
  if (arguments.size() != 3)
    return Report("front takes two pattern files and the file to write; see \"briko-patterns front --help\"",
                  Misused);
  std::string error;
  const auto first = ReadPatternFile(arguments[0], error);
  if (!first) return Report(error);
  const auto rest = ReadPatternFile(arguments[1], error);
  if (!rest) return Report(error);
  // Both optionals hold a value here: a failed read has already returned with the text its reader
  // put in error, before OUT was touched.
  const auto records = PutInFront(*first, *rest);
  if (!WritePatternFile(arguments[2], records, error)) return Report(error);
  return PrintOut(PatternsWritten(records.size(), arguments[2]));
}

}  // namespace briko::workbench
