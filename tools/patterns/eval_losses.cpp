/*
 * Builds the text that shows where a pattern list loses: pictures of the last placements of the
 * shortest games, then a table of the pieces that no specific pattern placed. The finished results
 * pick the games and give the totals, while the placements and the table come from running the
 * sources again. A list of flags, one per pattern, marks the catch-alls for both parts.
 */
#include "tools/patterns/eval_losses.h"

#include <algorithm>
#include <cstdio>

#include "board/movement.h"
#include "workbench/game_losses.h"

namespace briko::workbench {

namespace {

// Placements shown of each short game: those that led to its end.
constexpr std::size_t ShownPlacements = 4;
constexpr std::size_t ShownFallbacks = 12;
constexpr std::size_t PictureWidth = 16;

// Fills up to 16 characters, and longer text still gets one blank, so neighbouring pictures never
// touch. A 12-character well row gets 4 blanks.
std::string Padded(std::string text) {
  text.resize(std::max(text.size() + 1, PictureWidth), ' ');
  return text;
}

// Row `row` of the playfield, '@' for the piece where it came to rest.
std::string WellRow(const LastPlacement& last, int row) {
  // Works on a copy, because placing the piece changes the well and the same placement is drawn
  // again for the next row.
  Well well = last.before;
  PlacePiece(last.placement.column, last.placement.row, last.placement.orientation, well);
  std::string text = "|";
  for (int column = 1; column <= 10; ++column) {
    const std::uint8_t cell = well(column, row);
    text += cell == CellPiece ? '@' : cell == CellEmpty ? '.' : '#';
  }
  return text + "|";
}

std::string Decider(const LastPlacement& last, const std::vector<bool>& onlyPieceColumns) {
  // A negative index means that no pattern decided. It has to be caught before the cast below,
  // which would turn it into a huge index.
  if (last.patternIndex < 0) return "straight drop";
  const std::string place = std::to_string(last.patternIndex + 1);
  return onlyPieceColumns[static_cast<std::size_t>(last.patternIndex)] ? "catch-all " + place : "pattern " + place;
}

std::string Pictures(const std::vector<LastPlacement>& placements, const std::vector<bool>& onlyPieceColumns) {
  std::vector<std::string> lines(3 + 20 + 1, "  ");
  for (const LastPlacement& last : placements) {
    lines[0] += Padded("piece " + std::to_string(last.piece));
    lines[1] += Padded("o " + std::to_string(last.placement.orientation) + " column " +
                       std::to_string(LeftmostColumn(last.placement)));
    lines[2] += Padded(Decider(last, onlyPieceColumns));
    for (int row = 1; row <= 20; ++row) lines[2 + static_cast<std::size_t>(row)] += Padded(WellRow(last, row));
    lines[23] += Padded("+----------+");
  }
  std::string out;
  for (std::string& line : lines) {
    // Cuts the padding at the end of the line. With no placements a line is all blanks;
    // find_last_not_of then gives npos, adding 1 wraps to 0, and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

std::string Share(long part, long whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %%", whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
  return text;
}

std::string FallbackLines(const Fallbacks& fallbacks, long pieces) {
  struct Line {
    int orientation, column;
    long catchAll, straightDrop;
  };
  std::vector<Line> lines;
  // Orientations and columns count from 1, so index 0 of the tables is not read.
  for (int o = 1; o <= OrientationCount; ++o)
    for (int column = 1; column <= 10; ++column) {
      const long c = fallbacks.catchAll[static_cast<std::size_t>(o)][static_cast<std::size_t>(column)];
      const long d = fallbacks.straightDrop[static_cast<std::size_t>(o)][static_cast<std::size_t>(column)];
      if (c + d > 0) lines.push_back({o, column, c, d});
    }
  // The stable sort keeps equal totals in order of orientation and then column, so the same counts
  // print the same way.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return a.catchAll + a.straightDrop > b.catchAll + b.straightDrop;
  });
  // Sums all the lines, including those beyond the 12 that are printed, so the shares shown may
  // add up to less than this total.
  long all = 0;
  for (const Line& line : lines) all += line.catchAll + line.straightDrop;
  std::string out = "pieces left to a catch-all or the straight drop: " + std::to_string(all) + ", " +
                    Share(all, pieces) + " of all\n";
  for (std::size_t i = 0; i < std::min(ShownFallbacks, lines.size()); ++i) {
    const Line& line = lines[i];
    out += "  orientation " + std::to_string(line.orientation) + " at column " + std::to_string(line.column) + ": " +
           std::to_string(line.catchAll) + " by a catch-all, " + std::to_string(line.straightDrop) +
           " dropped straight, " + Share(line.catchAll + line.straightDrop, pieces) + " of all pieces\n";
  }
  return out;
}

}  // namespace

std::string LossesText(const PatternSet& set, const LoadedPatterns& patterns, const std::vector<GameSource>& sources,
                       const std::vector<std::string>& names, const std::vector<GameResult>& results, long maxPieces,
                       int jobs, std::size_t count) {
  // Filled in the order of the records, so a placement's pattern index can be used directly as an
  // index here.
  std::vector<bool> onlyPieceColumns;
  for (const PatternRecord& record : patterns.Records()) onlyPieceColumns.push_back(SeesOnlyPieceColumns(record));

  const std::vector<std::size_t> shortest = ShortestGames(results, count);
  std::string out = "the " + std::to_string(shortest.size()) + " shortest games, their last placements (@ the piece):\n";
  for (std::size_t i : shortest) {
    out += names[i] + ": " + std::to_string(results[i].pieces) + " pieces, " + std::to_string(results[i].rows) +
           " rows removed\n";
    // The game is played again from its source, so it needs the same patterns and piece limit as
    // the first run to end in the same place.
    out += Pictures(LastPlacements(set, sources[i], maxPieces, ShownPlacements), onlyPieceColumns);
  }
  // The total comes from the first run and the fallbacks from the second; the shares fit because
  // both use the same sources and limit.
  long pieces = 0;
  for (const GameResult& game : results) pieces += game.pieces;
  return out + "a catch-all is a pattern that states nothing beside its piece's columns\n" +
         FallbackLines(CountFallbacks(set, onlyPieceColumns, sources, maxPieces, jobs), pieces);
}

}  // namespace briko::workbench
