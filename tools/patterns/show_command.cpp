/*
 * Renders one pattern file as text pictures, after checking the arguments and reading the records.
 * The records pass through LoadedPatterns before they are numbered, so the numbers follow the
 * loaded list and not the file. All output gathers in one string that is handed to PrintOut at the
 * end, so a file that cannot be read yields no partial listing.
 */
#include <cstdio>
#include <string>

#include "board/catalogue.h"
#include "editor/browser_places.h"
#include "tools/patterns/commands.h"
#include "tools/patterns/piece_names.h"
#include "workbench/pattern_bytes.h"
#include "workbench/pattern_text.h"

namespace briko::workbench {

namespace {
constexpr const char* Help =
    "usage: briko-patterns show FILE\n"
    "\n"
    "Prints every pattern of the pattern file in the order the game tries\n"
    "them (empty records left out, as the game loads the file): its place in\n"
    "the list (as eval names it), its orientation (its number, the piece and\n"
    "how it lies), its piece type, where the pattern editor shows it (page,\n"
    "and slot 1 to 30 counted row by row from the top left), and its 10 by 10\n"
    "cells, top row first: o piece, - any, . empty, # block, W wall, S solid.\n"
    "A file with a record the editor could not make is refused.\n";

// Where the browser shows the pattern at this place of the list.
std::string EditorPlace(long place) {
  const BrowserPlace shown = PlaceInBrowser(place);
  if (shown.page > LastPage) return "past the editor's last page, " + std::to_string(LastPage);
  return "editor page " + std::to_string(shown.page) + ", slot " + std::to_string(shown.slot);
}
}  // namespace

int ShowCommand(const Arguments& arguments) {
  if (HelpAsked(arguments, Help)) return 0;
  if (arguments.size() != 1) return Report("show takes one pattern file; see \"briko-patterns show --help\"", Misused);
  std::string error;
  const auto records = ReadPatternFile(arguments[0], error);
  if (!records) return Report(error);
  // With an empty second record in the file, the third record is shown as pattern 2.
  const LoadedPatterns patterns(*records);
  std::string out;
  long place = 0;
  for (const PatternRecord& pattern : patterns.Records()) {
    out += "pattern " + std::to_string(++place) + ": orientation " + std::to_string(pattern.orientation);
    // The name table is indexed with the orientation minus one, so 0 would read outside it;
    // orientation 3 takes entry 2, the upright L.
    out += std::string(", ") + OrientationName(pattern.orientation) + ", piece type " + std::to_string(TypeOf(pattern.orientation));
    out += "; " + EditorPlace(place) + '\n';
    for (int r = 1; r <= 10; ++r) {
      out += "  ";
      // Cell takes the column before the row, both counted from 1.
      for (int c = 1; c <= 10; ++c) out += CellCharacter(pattern.Cell(c, r));
      out += '\n';
    }
    out += '\n';
  }
  // The place is still 0 only when the loop met no pattern.
  if (place == 0) out = "no patterns\n";
  return PrintOut(out);
}

}  // namespace briko::workbench
