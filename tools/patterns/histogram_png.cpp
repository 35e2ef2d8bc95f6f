/*
 * Draws a bar chart of rows removed per game with Cairo and writes it as a PNG. The game results
 * are first gathered into bars by MakeRowsHistogram; two small functions then map row counts and
 * game counts to pixels, and Chart does the drawing through the Cairo context. Later shapes cover
 * earlier ones, so the order is background, grid, bars, axes, then captions. Nothing reaches the
 * disk before the last statement.
 */
#include "tools/patterns/histogram_png.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <string>

#include "workbench/rows_histogram.h"

namespace briko::workbench {

namespace {

constexpr int Width = 800;
constexpr int Height = 500;
constexpr double Left = 80, Right = 770, Top = 60, Bottom = 420;  // the plot area
// Sixty bars across the 690 pixels of the plot area are still 11.5 pixels wide each.
constexpr int MaxBars = 60;
constexpr const char* Face = "DejaVu Sans";

struct Rgb {
  double r, g, b;
};
constexpr Rgb Ink{0.1, 0.1, 0.1}, Bars{0.27, 0.43, 0.75}, Grid{0.88, 0.88, 0.88};

// Cairo finds its font through fontconfig, which keeps caches for the whole
// process; both let go of them once the chart is written.
struct ReleaseFontCaches {
  ReleaseFontCaches() = default;
  ReleaseFontCaches(const ReleaseFontCaches&) = delete;
  ReleaseFontCaches& operator=(const ReleaseFontCaches&) = delete;
  ~ReleaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
  }
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Borrows the context and does not free it, so a Chart must not be used after its Context is gone.
// Each drawing method sets its own colour and depends on none left by an earlier call.
class Chart {
 public:
  explicit Chart(cairo_t* cr) : cr_(cr) {}

  void Colour(Rgb c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
  void Box(double x1, double y1, double x2, double y2, Rgb c) {
    Colour(c);
    cairo_rectangle(cr_, x1, y1, x2 - x1, y2 - y1);
    cairo_fill(cr_);
  }
  void Line(double x1, double y1, double x2, double y2, Rgb c) {
    Colour(c);
    cairo_set_line_width(cr_, 1);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    cairo_stroke(cr_);
  }
  // Text with its anchor at (x, y): `across` 0 puts the left edge there, 0.5
  // the middle, 1 the right edge; the baseline sits `down` cap heights below y.
  void Text(const std::string& text, double x, double y, double size, double across, double down,
            bool bold = false, double angle = 0) {
    // The save and restore keep the move and the turn below from shifting whatever is drawn next.
    cairo_save(cr_);
    cairo_select_font_face(cr_, Face, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    // Measured before the rotation, because the width is needed along the baseline whichever way
    // the text is turned.
    cairo_text_extents(cr_, text.c_str(), &extents);
    cairo_translate(cr_, x, y);
    cairo_rotate(cr_, angle);
    Colour(Ink);
    // The origin is now the anchor and the axes are turned with the text, so alignment works at
    // any angle. A cap height is taken as 0.72 of the size: at size 12 with `down` 0.5 the
    // baseline sits 4.32 below the anchor, which centres capitals and digits on it.
    cairo_move_to(cr_, -extents.x_advance * across, 0.72 * size * down);
    cairo_show_text(cr_, text.c_str());
    cairo_restore(cr_);
  }

 private:
  cairo_t* cr_;
};

}  // namespace

bool WriteRowsHistogram(const std::string& path, const std::vector<long>& rowsPerGame, const std::string& patternFile) {
  const RowsHistogram histogram = MakeRowsHistogram(rowsPerGame, MaxBars);
  // Locals are destroyed in reverse order, so this must stay declared before the surface and the
  // context.
  const ReleaseFontCaches release;  // after the surface and the context are gone
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height), cairo_surface_destroy);
  Context context(cairo_create(surface.get()), cairo_destroy);
  Chart chart(context.get());
  chart.Box(0, 0, Width, Height, {1, 1, 1});

  // Row count v takes the stretch from x(v) to x(v + 1); its label stands
  // in the middle of it, so the last label is the most rows of a game.
  const double perRow = (Right - Left) / static_cast<double>(histogram.high - histogram.low + 1);
  // With low 10 and high 19 a row count is 69 pixels wide: x(10) is 80, x(11) is 149 and x(20) is
  // 770, the right edge.
  const auto x = [&](double rows) { return Left + (rows - static_cast<double>(histogram.low)) * perRow; };
  // The 1 avoids a division by zero when no bar has a game. With a tallest bar of 6 a game is 60
  // pixels high, so y(6) is 60, the top of the plot.
  const double perGame = (Bottom - Top) / static_cast<double>(std::max(1L, histogram.tallest));
  const auto y = [&](double games) { return Bottom - games * perGame; };

  for (long games : AxisLabels(0, histogram.tallest)) {
    // No grid line at 0, where the axis itself is drawn.
    if (games > 0) chart.Line(Left, y(games) + 0.5, Right, y(games) + 0.5, Grid);
    chart.Line(Left - 5, y(games) + 0.5, Left, y(games) + 0.5, Ink);
    chart.Text(std::to_string(games), Left - 8, y(games), 12, 1, 0.5);
  }
  for (std::size_t i = 0; i < histogram.counts.size(); ++i) {
    const long first = histogram.low + static_cast<long>(i) * histogram.width;
    // The last bar may cover fewer row counts than the others: from 10 to 19 with a width of 3,
    // the fourth bar starts at 19 and is cut from 21 back to 19.
    const long last = std::min(histogram.high, first + histogram.width - 1);
    // One pixel is left free on both sides of a bar, but a bar of 6 pixels or less keeps its full
    // width so that it stays visible.
    const double gap = perRow * static_cast<double>(last - first + 1) > 6 ? 1 : 0;
    chart.Box(x(static_cast<double>(first)) + gap, y(static_cast<double>(histogram.counts[i])),
              x(static_cast<double>(last + 1)) - gap, Bottom, Bars);
  }
  chart.Line(Left - 0.5, Top, Left - 0.5, Bottom, Ink);
  chart.Line(Left, Bottom + 0.5, Right, Bottom + 0.5, Ink);
  for (long rows : AxisLabels(histogram.low, histogram.high)) {
    const double centre = x(static_cast<double>(rows) + 0.5);
    chart.Line(centre, Bottom, centre, Bottom + 5, Ink);
    chart.Text(std::to_string(rows), centre, Bottom + 9, 12, 0.5, 1);
  }

  const long games = static_cast<long>(rowsPerGame.size());
  chart.Text(patternFile + ": rows removed in each of " + std::to_string(games) + (games == 1 ? " game" : " games"),
             (Left + Right) / 2, 30, 16, 0.5, 0.5, true);
  std::string across = "rows removed in a game";
  if (histogram.width > 1) across += " (a bar holds " + std::to_string(histogram.width) + " row counts)";
  chart.Text(across, (Left + Right) / 2, Bottom + 40, 13, 0.5, 0.5);
  // A quarter turn anticlockwise, so the caption reads upwards beside the axis.
  chart.Text("games", 25, (Top + Bottom) / 2, 13, 0.5, 0.5, false, -1.5707963267948966);

  cairo_surface_flush(surface.get());
  // Cairo returns an error object rather than null when a surface cannot be created, and writing
  // that object fails too, so this one status also covers the creation.
  return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace briko::workbench
