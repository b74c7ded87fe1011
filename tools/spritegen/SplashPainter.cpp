/*
 * Paints the whole picture white first, which makes every pixel opaque, then lays a soft band
 * across it and centres the logo on top.
 */
#include "SplashPainter.h"

#include "VantorLogo.h"

Picture SplashPainter::Paint(const FontFace& wordFont) {
  Picture picture(640, 480);
  cairo_t* cr = picture.Cr();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);

  // A faint grey band behind the logo keeps the white from looking empty.
  cairo_pattern_t* band = cairo_pattern_create_linear(0, 170, 0, 310);
  // The three stops share one colour and differ only in alpha, which peaks at y 240, the logo's
  // centre line.
  cairo_pattern_add_color_stop_rgba(band, 0, 0.90, 0.93, 0.97, 0);
  cairo_pattern_add_color_stop_rgba(band, 0.5, 0.90, 0.93, 0.97, 1);
  cairo_pattern_add_color_stop_rgba(band, 1, 0.90, 0.93, 0.97, 0);
  cairo_rectangle(cr, 0, 170, 640, 140);
  cairo_set_source(cr, band);
  cairo_pattern_destroy(band);
  cairo_fill(cr);

  VantorLogo::Draw(cr, wordFont, 320, 240, 92, false);
  return picture;
}
