#include "HandPainter.h"

#include <cmath>

#include "Paths.h"
#include "Shading.h"

namespace {
const double kOutline = 2;  // black beyond the white, in pixels
}

Picture HandPainter::Paint() {
  Picture picture(96, 96);
  cairo_t* cr = picture.Cr();

  Picture shadow(96, 96);
  cairo_translate(shadow.Cr(), 2.5, 3.5);
  AddHandPath(shadow.Cr());
  cairo_set_line_width(shadow.Cr(), 2 * kOutline);
  cairo_set_source_rgba(shadow.Cr(), 0, 0, 0, 0.40);
  cairo_stroke_preserve(shadow.Cr());
  cairo_fill(shadow.Cr());
  shadow.Blur(1);
  cairo_set_source_surface(cr, shadow.Surface(), 0, 0);
  cairo_paint(cr);

  // The outline is the hand's outer edge stroked twice as wide as it shows;
  // the white then covers its inner half and every overlap of the parts.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  AddHandPath(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2 * kOutline);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);

  AddHandPath(cr);
  Shading::SetVertical(cr, 44, 90, {1, 1, 1, 1}, {0.88, 0.90, 0.93, 1});
  cairo_fill(cr);

  AddCreases(cr);
  return picture;
}

// The index finger straight up; the other three curled into the palm on
// the right, the thumb folded across on the left. All parts run the same
// way round, so that the non-zero fill joins them into one shape.
void HandPainter::AddHandPath(cairo_t* cr) {
  Paths::RoundedRect(cr, 44, 42 + kOutline, 8, 30, 4);
  Paths::RoundedRect(cr, 52, 57, 8.5, 18, 4.25);
  Paths::RoundedRect(cr, 60.5, 59.5, 8, 16, 4);
  Paths::RoundedRect(cr, 68.5, 63, 6.5, 13, 3.25);
  Paths::RoundedRect(cr, 42, 67, 33, 22, 8);

  cairo_save(cr);
  cairo_translate(cr, 47, 81);
  cairo_rotate(cr, std::atan2(-12.0, -11.0));
  Paths::RoundedRect(cr, -2, -4.5, 19, 9, 4.5);
  cairo_restore(cr);
}

void HandPainter::AddCreases(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.4);
  const double creases[3][3] = {{52, 61, 71}, {60.5, 63, 73}, {68.5, 66.5, 74}};
  for (const auto& c : creases) {
    cairo_move_to(cr, c[0], c[1]);
    cairo_line_to(cr, c[0], c[2]);
  }
  // Where the thumb lies over the palm.
  cairo_move_to(cr, 45.5, 72);
  cairo_curve_to(cr, 48, 75, 50, 79, 50, 83);
  cairo_stroke(cr);
}
