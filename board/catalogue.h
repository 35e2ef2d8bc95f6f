#pragma once
// The piece catalogue: seven types in nineteen orientations, each a shape in
// a 4 by 4 box. Pieces are never turned; a pattern may swap an orientation
// for another of the same type.
#include <array>
#include <cstdint>

namespace briko {

using PieceType = std::int16_t;    // 1 to 7
using Orientation = std::int16_t;  // 1 to 19

constexpr int OrientationCount = 19;
constexpr int PieceTypeCount = 7;

// PieceShape[o - 1][m - 1][k - 1]: shape row m (top first), shape column k.
using ShapeBox = std::array<std::array<std::uint8_t, 4>, 4>;

namespace detail {
constexpr ShapeBox Shape(const char* r1, const char* r2, const char* r3, const char* r4) {
  ShapeBox box{};
  const char* rows[4] = {r1, r2, r3, r4};
  for (int m = 0; m < 4; ++m)
    for (int k = 0; k < 4; ++k) box[m][k] = rows[m][k] == '#' ? 1 : 0;
  return box;
}
}  // namespace detail

constexpr std::array<ShapeBox, OrientationCount> PieceShape = {
    detail::Shape("####", "....", "....", "...."),  // 1 straight
    detail::Shape(".#..", ".#..", ".#..", ".#.."),  // 2
    detail::Shape(".#..", ".#..", ".##.", "...."),  // 3 L-shaped
    detail::Shape("...#", ".###", "....", "...."),  // 4
    detail::Shape(".##.", "..#.", "..#.", "...."),  // 5
    detail::Shape(".###", ".#..", "....", "...."),  // 6
    detail::Shape("..#.", "..#.", ".##.", "...."),  // 7 mirrored L
    detail::Shape(".###", "...#", "....", "...."),  // 8
    detail::Shape(".##.", ".#..", ".#..", "...."),  // 9
    detail::Shape(".#..", ".###", "....", "...."),  // 10
    detail::Shape(".##.", "..##", "....", "...."),  // 11 skew
    detail::Shape("..#.", ".##.", ".#..", "...."),  // 12
    detail::Shape("..##", ".##.", "....", "...."),  // 13 mirrored skew
    detail::Shape(".#..", ".##.", "..#.", "...."),  // 14
    detail::Shape("..#.", ".###", "....", "...."),  // 15 T-shaped
    detail::Shape(".#..", ".##.", ".#..", "...."),  // 16
    detail::Shape(".###", "..#.", "....", "...."),  // 17
    detail::Shape("..#.", ".##.", "..#.", "...."),  // 18
    detail::Shape(".##.", ".##.", "....", "...."),  // 19 square
};

constexpr std::array<PieceType, OrientationCount> OrientationType = {
    1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 7};

// Empty shape columns left of the piece: 0 for orientation 1, else 1.
constexpr std::array<std::int16_t, OrientationCount> ShapeColumnOffset = {
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

constexpr bool ShapeCell(Orientation o, int m, int k) { return PieceShape[o - 1][m - 1][k - 1] != 0; }
constexpr PieceType TypeOf(Orientation o) { return OrientationType[o - 1]; }
constexpr std::int16_t ColumnOffsetOf(Orientation o) { return ShapeColumnOffset[o - 1]; }
// The column at which a piece enters the well; the entry row is always 1.
constexpr std::int16_t SpawnColumn(Orientation o) { return 4 + ColumnOffsetOf(o); }

}  // namespace briko
