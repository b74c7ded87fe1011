// The vertical two-colour gradients the painters fill keys, panels, the
// hand and the logo with, set as cairo's current source.
//
// Only the source: no path, no filling. Gradients of more stops are drawn
// where they are used.
#pragma once

#include <cairo.h>

struct Rgba {
  double r, g, b, a;
};

class Shading {
 public:
  // From top at y0 to bottom at y1.
  static void SetVertical(cairo_t* cr, double y0, double y1, Rgba top,
                          Rgba bottom);
};
