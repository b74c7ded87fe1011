/*
 * Fills a small circle with a radial gradient that stays nearly opaque to 45% of its radius and
 * then fades out.
 */
#include "SpeckPainter.h"

#include <cmath>

Picture SpeckPainter::Paint() {
  Picture picture(8, 8);
  cairo_t* cr = picture.Cr();
  cairo_pattern_t* dot = cairo_pattern_create_radial(4, 4, 0, 4, 4, 2.9);
  cairo_pattern_add_color_stop_rgba(dot, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(dot, 0.45, 0, 0, 0, 0.95);
  cairo_pattern_add_color_stop_rgba(dot, 1, 0, 0, 0, 0);
  cairo_set_source(cr, dot);
  cairo_pattern_destroy(dot);
  // Slightly wider than the gradient's 2.9, so the fade reaches zero before the path ends.
  cairo_arc(cr, 4, 4, 3, 0, 2 * M_PI);
  cairo_fill(cr);
  return picture;
}
