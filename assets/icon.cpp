/*
 * Builds the icon as a list of coloured unit squares and renders that list in two ways, as RGB
 * pixels and as SVG text. Both renderers take their shapes from IconSquares, so a change there
 * reaches both. Each paints a square as a darker rim around its face.
 */
#include "assets/icon.h"

#include <cstdio>
#include <utility>

namespace briko::assets {

namespace {

constexpr Rgb Ground{20, 24, 44};
constexpr Rgb Wall{128, 132, 150};

Rgb Rim(Rgb face) {
  // The product is computed as int, so it cannot wrap: 230 gives 690 / 5 = 138.
  auto dark = [](std::uint8_t c) { return static_cast<std::uint8_t>(c * 3 / 5); };
  return {dark(face.r), dark(face.g), dark(face.b)};
}

std::string Hex(Rgb c) {
  // Exactly '#', six hex digits and the terminator.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

}  // namespace

std::vector<IconSquare> IconSquares() {
  std::vector<IconSquare> squares;
  for (int y = 3; y <= 14; ++y) {
    squares.push_back({1, y, Wall});
    squares.push_back({14, y, Wall});
  }
  for (int x = 2; x <= 13; ++x) squares.push_back({x, 14, Wall});
  // The stack: rows with a gap each, in the colours of the pieces.
  const Rgb colours[] = {{230, 60, 60}, {240, 170, 40}, {70, 190, 90}, {60, 140, 230}, {170, 90, 220}};
  // Column gap is left out of its row, and -1 matches no column. Row 11 takes two entries because
  // its opening, columns 6 to 9, is wider than one cell.
  const struct {
    int y, from, to, gap;
  } rows[] = {{13, 2, 13, 9}, {12, 2, 13, 8}, {11, 2, 5, -1}, {11, 10, 13, -1}, {10, 2, 3, -1}};
  // Counts placed squares across all rows, so the colour changes after every three and the first
  // returns at square 15.
  int next = 0;
  for (const auto& row : rows)
    for (int x = row.from; x <= row.to; ++x)
      if (x != row.gap) squares.push_back({x, row.y, colours[(next++ / 3) % 5]});
  // The falling piece, on its way down to the gaps.
  const Rgb piece{60, 210, 220};
  const std::pair<int, int> cells[] = {{7, 5}, {8, 5}, {9, 5}, {8, 6}};
  for (auto [x, y] : cells) squares.push_back({x, y, piece});
  return squares;
}

std::vector<std::uint8_t> IconPixels(int size) {
  std::vector<Rgb> picture(static_cast<std::size_t>(size) * size, Ground);
  // May be fractional: size 24 gives 1.5 pixels a unit.
  const double unit = static_cast<double>(size) / IconUnits;
  for (const IconSquare& square : IconSquares())
    for (int py = static_cast<int>(square.y * unit); py < (square.y + 1) * unit; ++py)
      for (int px = static_cast<int>(square.x * unit); px < (square.x + 1) * unit; ++px) {
        // The pixel's centre, in units within the square.
        const double u = (px + 0.5) / unit - square.x, v = (py + 0.5) / unit - square.y;
        // Neighbouring squares can both visit a pixel on their border; its centre decides the
        // owner. At size 24, pixel 4 has its centre at unit 3, so square 2 skips it and square 3
        // paints it.
        if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
        // At size 128 the first centre, 0.0625, falls in the rim; at size 16 the only centre, 0.5,
        // does not, so no rim shows.
        const bool rim = u < IconRim || v < IconRim || u > 1 - IconRim || v > 1 - IconRim;
        picture[static_cast<std::size_t>(py) * size + px] = rim ? Rim(square.face) : square.face;
      }
  std::vector<std::uint8_t> rgb;
  rgb.reserve(picture.size() * 3);
  for (Rgb c : picture) rgb.insert(rgb.end(), {c.r, c.g, c.b});
  return rgb;
}

std::string IconSvg() {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 16 16\">\n";
  svg += "<rect width=\"16\" height=\"16\" fill=\"" + Hex(Ground) + "\"/>\n";
  char face[160];
  for (const IconSquare& square : IconSquares()) {
    svg += "<rect x=\"" + std::to_string(square.x) + "\" y=\"" + std::to_string(square.y) +
           "\" width=\"1\" height=\"1\" fill=\"" + Hex(Rim(square.face)) + "\"/>";
    // The face goes over the full-size rim square just added: x 7 becomes 7.125, with a width of
    // 0.75.
    std::snprintf(face, sizeof face, "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"%s\"/>\n",
                  square.x + IconRim, square.y + IconRim, 1 - 2 * IconRim, 1 - 2 * IconRim,
                  Hex(square.face).c_str());
    svg += face;
  }
  return svg + "</svg>\n";
}

}  // namespace briko::assets
