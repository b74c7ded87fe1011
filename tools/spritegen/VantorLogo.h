// The maker's logo: a round mark with a V, and the word "Vantor" beside it.
// Drawn the same on the splash (on white) and on the keypad's maker strip
// (on dark blue), at any height.
//
// It deliberately draws no background of its own.
#pragma once

#include <cairo.h>

#include "FontFace.h"

class VantorLogo {
 public:
  // Centres the whole logo on (cx, cy); fHeight is the mark's diameter.
  static void Draw(cairo_t* cr, const FontFace& wordFont, double cx, double cy,
                   double fHeight, bool bOnDark);

 private:
  static void DrawMark(cairo_t* cr, double cx, double cy, double fDiameter,
                       bool bOnDark);
};
