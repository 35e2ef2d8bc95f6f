#pragma once
// The plain-text form of a pattern list, for people and for version
// control: one block a record, "orientation N" and then ten rows of ten
// cell characters, top row first. ';' starts a comment; blank lines are
// ignored. docs/pattern-text.md describes it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "patterns/pattern_record.h"

namespace briko::workbench {

// The character of each cell code 0 to 5: CellPiece, CellAny, CellEmpty,
// CellBlock, CellWall, CellSolid.
constexpr std::string_view CellCharacters = "o-.#WS";

// The character of a code, or '?' for a code outside 0 to 5.
char CellCharacter(std::uint8_t code);

// The text of the records, in file order, empty records included. Gives
// nothing, with a message naming the record in `error`, when a record has
// an orientation above 19 or a cell code above 5, which the text cannot hold.
std::optional<std::string> PatternText(const std::vector<PatternFileRecord>& records, std::string& error);

// The records of a text, with zeros in their link fields. Gives nothing,
// with "line N: what is wrong" in `error`, for malformed text.
std::optional<std::vector<PatternFileRecord>> ParsePatternText(std::string_view text, std::string& error);

}  // namespace briko::workbench
