/*
 * Fills the band between two nested rounded rectangles with a vertical gradient, strokes both its
 * edges darker, then strokes a pale line along its middle.
 */
#include "RingPainter.h"

#include "Paths.h"

namespace {
const double kThickness = 7;
const double kOuterRadius = 14;
}  // namespace

Picture RingPainter::Paint(int nWidth, int nHeight) {
  Picture picture(nWidth, nHeight);
  cairo_t* cr = picture.Cr();
  const double w = nWidth;
  const double h = nHeight;
  const double t = kThickness;

  // Even-odd makes the inner rectangle a hole although both outlines run the same way round; the
  // winding rule would fill it.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // Half a pixel in from the border, so the edge stroke of width 1 stays wholly inside the
  // picture.
  Paths::RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, kOuterRadius);
  Paths::RoundedRect(cr, t, t, w - 2 * t, h - 2 * t, kOuterRadius - t + 1);
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(gold, 0, 1.00, 0.92, 0.35);
  cairo_pattern_add_color_stop_rgb(gold, 0.5, 1.00, 0.82, 0.10);
  cairo_pattern_add_color_stop_rgb(gold, 1, 0.98, 0.70, 0.00);
  cairo_set_source(cr, gold);
  cairo_pattern_destroy(gold);
  cairo_fill_preserve(cr);

  // Darker edges keep the ring readable on the light key faces.
  cairo_set_source_rgb(cr, 0.72, 0.47, 0.00);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  // A thin highlight along the middle of the band.
  Paths::RoundedRect(cr, t / 2, t / 2, w - t, h - t, kOuterRadius - t / 2);
  cairo_set_source_rgba(cr, 1, 1, 0.85, 0.55);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  return picture;
}
