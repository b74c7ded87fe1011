#include "BugPainter.h"

#include "Paths.h"

Picture BugPainter::Paint() {
  Picture picture(16, 12);
  cairo_t* cr = picture.Cr();
  cairo_set_source_rgb(cr, 0, 0, 0);

  Paths::Ellipse(cr, 8, 7.9, 2.9, 3.4);  // abdomen
  Paths::Ellipse(cr, 8, 3.9, 2.1, 1.5);  // thorax
  Paths::Ellipse(cr, 8, 2.0, 1.4, 1.2);  // head
  cairo_fill(cr);

  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 0.85);
  AddLegs(cr, -1);
  AddLegs(cr, 1);
  cairo_stroke(cr);

  // Antennae, finer than the legs.
  cairo_set_line_width(cr, 0.6);
  cairo_move_to(cr, 7.3, 1.2);
  cairo_curve_to(cr, 6.8, 0.4, 6.0, 0.3, 5.3, 0.5);
  cairo_move_to(cr, 8.7, 1.2);
  cairo_curve_to(cr, 9.2, 0.4, 10.0, 0.3, 10.7, 0.5);
  cairo_stroke(cr);

  return picture;
}

// Three legs on one side; fSide is -1 for the left, 1 for the right.
void BugPainter::AddLegs(cairo_t* cr, double fSide) {
  const double legs[3][6] = {
      {1.5, 4.2, 4.0, 2.6, 5.2, 1.8},    // front, reaching forward
      {2.0, 6.6, 4.8, 6.2, 6.4, 6.9},    // middle, straight out
      {2.2, 8.6, 4.4, 10.0, 5.4, 11.3},  // hind, reaching back
  };
  for (const auto& leg : legs) {
    cairo_move_to(cr, 8 + fSide * leg[0], leg[1]);
    cairo_line_to(cr, 8 + fSide * leg[2], leg[3]);
    cairo_line_to(cr, 8 + fSide * leg[4], leg[5]);
  }
}
