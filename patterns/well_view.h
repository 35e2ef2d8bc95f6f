#pragma once
// The Well as the fast matcher reads it, made once per choice: the class of
// every cell a pattern can lie over, and for every column the rows where a
// falling piece would be stopped, from which the resting rows follow.
#include <array>
#include <cstdint>

#include "board/catalogue.h"
#include "board/well.h"

namespace briko {

// What a pattern cell can tell about the Well cell under it.
enum WellClass : std::uint8_t {
  ClassOther = 0,  // a cell of the new piece, or outside the examined range
  ClassEmpty = 1,
  ClassBlock = 2,
  ClassWall = 3,
};
constexpr int WellClassCount = 4;

// The WellClass of every position a pattern cell can lie over, column by
// column from FirstRow on, as bytes and as bits (four a row, bit 4 * row +
// class); ClassOther outside the examined range. The third word of a
// column's bits is padding for Shown.
struct ClassGrid {
  static constexpr int FirstColumn = -4;
  static constexpr int FirstRow = -4;
  static constexpr int RowCount = 32;
  static constexpr int ColumnCount = 24;
  std::array<std::uint8_t, RowCount * ColumnCount> classes;  // all written by WellView
  std::array<std::array<std::uint64_t, 4 * RowCount / 64 + 1>, ColumnCount> shown;
  // Each column against the column without overhangs it resembles (see
  // ProfileClasses): that column, and the rows (bit row - FirstRow) where
  // the two differ, such as holes and the cells of the new piece.
  std::array<std::uint8_t, ColumnCount> profile;
  std::array<std::uint32_t, ColumnCount> deviations;

  static constexpr int Index(int column, int row) { return (column - FirstColumn) * RowCount + (row - FirstRow); }

  // The bits of ten rows of a column from firstRow on.
  std::uint64_t Shown(int column, int firstRow) const {
    const auto& words = shown[static_cast<std::size_t>(column - FirstColumn)];
    const int bit = 4 * (firstRow - FirstRow);
    const int offset = bit & 63;
    const std::size_t word = static_cast<std::size_t>(bit >> 6);
    return ((words[word] >> offset) | ((words[word + 1] << 1) << (63 - offset))) & TenRows;
  }
  static constexpr std::uint64_t TenRows = (std::uint64_t{1} << 40) - 1;
};

// The columns that hold no overhang: outside the examined range, the wall,
// or a playfield column whose cells are blocks from row `surface` down and
// empty above it (surface 21: none), numbered by that row.
constexpr int ProfileOutside = 0;
constexpr int ProfileWall = 22;
constexpr int ProfileCount = 23;
// Such a column's classes, rows ClassGrid::FirstRow on, as ClassGrid holds them.
const std::array<std::uint8_t, ClassGrid::RowCount>& ProfileClasses(int profile);

constexpr int NoRow = 0;

struct WellView {
  ClassGrid grid;

  // Nothing read yet: the first Update reads every column.
  WellView();

  // Brings the view up to date with `well`, reading again only the columns
  // whose cells changed since the last call: from one piece to the next
  // most of them stay as they were.
  // With profiles, ClassGrid's profile and deviations too, which only a
  // surface table reads.
  void Update(const Well& well, bool profiles = false);

  // The row where the piece comes to rest after a straight drop from row 1
  // in this column, or NoRow when it is blocked already at row 1.
  int LandingRow(int column, Orientation o) const;
  // The same for columns 1 to 10 (element 0 unused; 11 to 15 padding).
  using Rows = std::array<std::int8_t, 16>;
  Rows LandingRows(Orientation o) const;

 private:
  // By start row 1 to 4 and column 0 to 13 (every column a piece in columns
  // 1 to 10 can reach, the rest padding so that sixteen columns are read
  // at once): the first row from there on at which the Well cell is neither
  // CellEmpty nor CellPiece.
  std::array<std::array<std::int8_t, 32>, 5> firstSolid_{};
  // The cells of rows 0 to 24 of columns 0 to 13 as last read.
  static constexpr int ColumnsRead = 14, RowsRead = 25;
  std::array<std::array<std::uint8_t, RowsRead>, ColumnsRead> read_;
  bool anyRead_ = false;
  bool profiled_ = false;  // the profiles are those of the columns as last read

  void ReadColumn(int x, const std::uint8_t* cells, bool profiles);
};

}  // namespace briko
