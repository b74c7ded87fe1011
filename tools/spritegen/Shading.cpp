/*
 * Builds a two-stop linear gradient whose axis runs straight down, so colour depends on y alone;
 * beyond y0 and y1 the end colours continue.
 */
#include "Shading.h"

void Shading::SetVertical(cairo_t* cr, double y0, double y1, Rgba top,
                          Rgba bottom) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b,
                                    bottom.a);
  cairo_set_source(cr, gradient);
  // The context keeps its own reference.
  cairo_pattern_destroy(gradient);
}
