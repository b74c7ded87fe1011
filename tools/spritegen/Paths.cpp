/*
 * Appends outlines to the caller's current path, each as its own sub-path, so several can be
 * combined before one fill or stroke.
 */
#include "Paths.h"

#include <cmath>

void Paths::RoundedRect(cairo_t* cr, double x, double y, double w, double h,
                        double r) {
  const double quarter = M_PI / 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -quarter, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, quarter);
  cairo_arc(cr, x + r, y + h - r, r, quarter, 2 * quarter);
  cairo_arc(cr, x + r, y + r, r, 2 * quarter, 3 * quarter);
  cairo_close_path(cr);
}

void Paths::Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restored before anything is stroked, so the unequal scale shapes the path but not the caller's
  // line width.
  cairo_restore(cr);
}
