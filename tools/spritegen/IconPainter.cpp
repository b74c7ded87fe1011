/*
 * Paints the icon back to front in grid units that cairo scales to the asked size: body, display
 * strip, keys, then the ring over the last key. Strip and keys share the left edge 11 and the
 * width 42, so a change to one has to be made in the other.
 */
#include "IconPainter.h"

#include "Paths.h"
#include "Shading.h"

namespace {
// The keypad picture's colours.
const Rgba kDarkTop{0.20, 0.42, 0.72, 1};
const Rgba kDarkBottom{0.10, 0.26, 0.50, 1};
const Rgba kLightTop{0.84, 0.93, 0.99, 1};
const Rgba kLightBottom{0.64, 0.81, 0.95, 1};

// Drawn on a 64 by 64 grid, scaled to the size.
constexpr double kGrid = 64;
}  // namespace

Picture IconPainter::Paint(int nSize) {
  Picture picture(nSize, nSize);
  cairo_t* cr = picture.Cr();
  cairo_scale(cr, nSize / kGrid, nSize / kGrid);
  const bool bSmall = nSize < 32;

  Paths::RoundedRect(cr, 5, 2, 54, 60, 9);
  Shading::SetVertical(cr, 2, 62, kDarkTop, kDarkBottom);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.05, 0.14, 0.30);
  // Widths are scaled too: at 16 pixels a line of 3 shows as 0.75 pixel, where 1.5 would fade to
  // 0.375.
  cairo_set_line_width(cr, bSmall ? 3 : 1.5);
  cairo_stroke(cr);

  Paths::RoundedRect(cr, 11, 8, 42, bSmall ? 14 : 13, 3);
  Shading::SetVertical(cr, 8, 22, kLightTop, kLightBottom);
  cairo_fill(cr);

  const int nColumns = bSmall ? 2 : 3;
  const double top = 27;
  const double gap = bSmall ? 4 : 3.5;
  // The gaps come off first and the keys share the rest. Two columns give keys 19 by 12.5, three
  // about 11.7 by 7.3; either way they end at x 53 and y 56.
  const double side = (42 - gap * (nColumns - 1)) / nColumns;
  const double height = (56 - top - gap * (nColumns - 1)) / nColumns;
  for (int row = 0; row < nColumns; ++row) {
    for (int col = 0; col < nColumns; ++col) {
      const double x = 11 + col * (side + gap);
      const double y = top + row * (height + gap);
      Paths::RoundedRect(cr, x, y, side, height, bSmall ? 2 : 2.5);
      Shading::SetVertical(cr, y, y + height, kLightTop, kLightBottom);
      cairo_fill(cr);
    }
  }

  // The ring on the last key, where equals sits on the keypad.
  const double x = 11 + (nColumns - 1) * (side + gap);
  const double y = top + (nColumns - 1) * (height + gap);
  const double band = bSmall ? 3.5 : 2.5;
  // Set half a band outside the key, the stroke's inner edge meets the key's sides.
  Paths::RoundedRect(cr, x - band / 2, y - band / 2, side + band, height + band,
                     3.5);
  cairo_set_source_rgb(cr, 1.00, 0.82, 0.10);
  cairo_set_line_width(cr, band);
  cairo_stroke(cr);
  return picture;
}
