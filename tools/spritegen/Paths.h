// Path shapes the painters share, added to cairo's current path.
//
// Only geometry: no colours, no filling, no stroking.
#pragma once

#include <cairo.h>

class Paths {
 public:
  static void RoundedRect(cairo_t* cr, double x, double y, double w, double h,
                          double r);
  static void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
};
