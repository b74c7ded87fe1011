/*
 * Measures the word, lays out mark, gap and word as one row centred on the given point, then draws
 * the mark and the word. Sizes are fractions of the height passed in, so the logo scales as a
 * whole.
 */
#include "VantorLogo.h"
#include "Shading.h"

#include <cmath>

namespace {
const char* const kWord = "Vantor";
}

void VantorLogo::Draw(cairo_t* cr, const FontFace& wordFont, double cx,
                      double cy, double fHeight, bool bOnDark) {
  const double size = fHeight * 0.92;
  wordFont.Select(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, kWord, &ext);
  const double gap = fHeight * 0.32;
  // For a height of 100 and a word 300 wide, the total is 100 + 32 + 300 = 432; centred on 320,
  // the row starts at 104.
  const double total = fHeight + gap + ext.width;
  const double left = std::round(cx - total / 2);
  DrawMark(cr, left + fHeight / 2, cy, fHeight, bOnDark);

  if (bOnDark) {
    cairo_set_source_rgb(cr, 1, 1, 1);
  } else {
    cairo_set_source_rgb(cr, 0.11, 0.25, 0.47);
  }
  wordFont.ShowCentred(cr, kWord, size, left + fHeight + gap + ext.width / 2,
                       cy);
}

void VantorLogo::DrawMark(cairo_t* cr, double cx, double cy, double fDiameter,
                          bool bOnDark) {
  const double r = fDiameter / 2;
  cairo_save(cr);
  // An arc is joined by a line to any current point left from earlier drawing, so the path is
  // cleared first.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  if (bOnDark) {
    cairo_set_source_rgb(cr, 1, 1, 1);
  } else {
    Shading::SetVertical(cr, cy - r, cy + r, {0.22, 0.49, 0.83, 1},
                         {0.09, 0.25, 0.52, 1});
  }
  cairo_fill(cr);

  // The V: two strokes meeting low in the circle, with a small tick that
  // reads as motion.
  cairo_move_to(cr, cx - r * 0.50, cy - r * 0.42);
  cairo_line_to(cr, cx, cy + r * 0.50);
  cairo_line_to(cr, cx + r * 0.50, cy - r * 0.42);
  cairo_set_line_width(cr, fDiameter * 0.15);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (bOnDark) {
    cairo_set_source_rgb(cr, 0.12, 0.30, 0.56);
  } else {
    cairo_set_source_rgb(cr, 1, 1, 1);
  }
  cairo_stroke(cr);
  // Gives the caller back its source, line width, join and cap.
  cairo_restore(cr);
}
