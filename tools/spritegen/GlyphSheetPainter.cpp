/*
 * Walks the 256 codes and, clipped to each code's cell, draws either a box or the font's glyph.
 * Font and black source are set once before the loop, and PaintGlyph relies on both: it measures
 * and shows by glyph index with whatever font the context holds.
 */
#include "GlyphSheetPainter.h"

#include <cmath>

Picture GlyphSheetPainter::Paint(const FontFace& font, const Layout& layout) {
  Picture picture(16 * layout.nCellWidth, 16 * layout.nCellHeight);
  cairo_t* cr = picture.Cr();
  cairo_set_source_rgb(cr, 0, 0, 0);
  font.Select(cr, layout.fPixelSize);
  for (int code = 0; code < 256; ++code) {
    // This test comes first because 0, 9, 10 and 13 would also pass IsControl and get a box.
    if (IsEmpty(code)) continue;
    const double x = (code % 16) * layout.nCellWidth;
    const double y = (code / 16) * layout.nCellHeight;
    // Nothing spills into a neighbour's cell.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, layout.nCellWidth, layout.nCellHeight);
    cairo_clip(cr);
    if (IsControl(code)) {
      PaintBox(cr, layout, x, y);
    } else {
      PaintGlyph(cr, font, layout, code, x, y);
    }
    // A new clip only narrows the current one, so without the restore every cell after the first
    // would come out blank.
    cairo_restore(cr);
  }
  return picture;
}

bool GlyphSheetPainter::IsEmpty(int nCode) {
  return nCode == 0 || nCode == 9 || nCode == 10 || nCode == 13;
}

bool GlyphSheetPainter::IsControl(int nCode) {
  return nCode < 32 || (nCode >= 127 && nCode < 160);
}

// A box the height of a capital letter, on the baseline.
void GlyphSheetPainter::PaintBox(cairo_t* cr, const Layout& layout, double x,
                                 double y) {
  const double w = layout.nCellWidth;
  const double capHeight = std::round(layout.fPixelSize * 0.70);
  const double inset = std::round(w * 0.18);
  const double half = layout.fBoxLine / 2;
  // The path runs half a line inside the box, since a stroke spreads to both sides: with a line of
  // 2 it starts 1 pixel in and the ink begins exactly at the inset.
  cairo_rectangle(cr, x + inset + half, y + layout.fBaseline - capHeight + half,
                  w - 2 * inset - layout.fBoxLine, capHeight - layout.fBoxLine);
  cairo_set_line_width(cr, layout.fBoxLine);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_stroke(cr);
}

// Latin-1 codes are their own Unicode code points. The glyph's advance is
// centred in the cell at a whole-pixel pen position.
void GlyphSheetPainter::PaintGlyph(cairo_t* cr, const FontFace& font,
                                   const Layout& layout, int nCode, double x,
                                   double y) {
  cairo_glyph_t glyph{font.GlyphIndex(static_cast<unsigned long>(nCode)), 0, 0};
  // Index 0 would draw the font's missing-glyph shape; the cell stays empty instead.
  if (glyph.index == 0) return;
  cairo_text_extents_t ext;
  cairo_glyph_extents(cr, &glyph, 1, &ext);
  // A cell of 20 and an advance of 13 give 3.5, so the pen starts 4 pixels in.
  glyph.x = x + std::floor((layout.nCellWidth - ext.x_advance) / 2 + 0.5);
  glyph.y = y + layout.fBaseline;
  cairo_show_glyphs(cr, &glyph, 1);
}
