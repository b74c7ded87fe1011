// Draws a glyph sheet: 16 by 16 cells, the glyph of ISO 8859-1 code n in
// column n mod 16 and row n div 16, black on a transparent ground. Codes 0,
// 9, 10 and 13 are left empty; the other control codes show a hollow box.
//
// The sheet deliberately carries no widths: every printable cell advances
// by the cell width, and the width table lives in its own unit.
#pragma once

#include "FontFace.h"
#include "Picture.h"

class GlyphSheetPainter {
 public:
  struct Layout {
    int nCellWidth;
    int nCellHeight;
    double fPixelSize;  // the font's em in pixels
    double fBaseline;   // from the cell's top
    double fBoxLine;    // line width of the control codes' box
  };

  static Picture Paint(const FontFace& font, const Layout& layout);

 private:
  static bool IsEmpty(int nCode);
  static bool IsControl(int nCode);
  static void PaintBox(cairo_t* cr, const Layout& layout, double x, double y);
  static void PaintGlyph(cairo_t* cr, const FontFace& font,
                         const Layout& layout, int nCode, double x, double y);
};
