/*
 * Opens a font file through FreeType, wraps the face for cairo, and measures and draws text with
 * it. ShowCentred calls Select itself, while GlyphIndex asks the FreeType face directly, so its
 * result is meaningful only to glyph calls on a context where this same face is selected.
 */
#include "FontFace.h"

#include <cairo-ft.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

FontFace::FontFace(const std::string& path)
    : library(nullptr), face(nullptr), cairoFace(nullptr) {
  // The test stops at the first failure, so no face is opened on a library that did not start.
  // Index 0 takes the first face in the file.
  if (FT_Init_FreeType(&library) != 0 ||
      FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    std::fprintf(
        stderr,
        "spritegen: cannot open font %s (install scripts/setup's fonts)\n",
        path.c_str());
    std::exit(1);
  }
  cairoFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_DEFAULT);
}

FontFace::~FontFace() {
  cairo_font_face_destroy(cairoFace);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

void FontFace::Select(cairo_t* cr, double fPixelSize) const {
  cairo_set_font_face(cr, cairoFace);
  cairo_set_font_size(cr, fPixelSize);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

void FontFace::ShowCentred(cairo_t* cr, const char* szUtf8, double fPixelSize,
                           double cx, double cy,
                           const char* szVerticalReference) const {
  Select(cr, fPixelSize);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, szUtf8, &ext);
  cairo_text_extents_t vertical = ext;
  if (szVerticalReference)
    cairo_text_extents(cr, szVerticalReference, &vertical);
  // A bearing runs from the pen to the ink's left or top edge, so taking it off centres the ink
  // and not the pen. With cx 100, width 15 and x_bearing 2, 90.5 rounds to 91 and the ink spans 93
  // to 108.
  const double x = std::round(cx - ext.width / 2 - ext.x_bearing);
  const double y = std::round(cy - vertical.height / 2 - vertical.y_bearing);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, szUtf8);
  // Showing text leaves a current point behind it, which would otherwise start the caller's next
  // path.
  cairo_new_path(cr);
}

unsigned long FontFace::GlyphIndex(unsigned long nCodePoint) const {
  return FT_Get_Char_Index(face, nCodePoint);
}
