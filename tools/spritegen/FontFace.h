// One font file from Debian's font packages, opened with FreeType and handed
// to cairo with fixed rendering options (grey anti-aliasing, slight hinting,
// unhinted metrics), so that the same file draws the same pixels whatever
// the machine's fontconfig settings say.
//
// It deliberately does no font lookup by name and no text layout beyond one
// line set at a point.
#pragma once

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

class FontFace {
 public:
  // Exits the program with a message when the file cannot be opened: the
  // pictures must never be drawn with a stand-in font.
  explicit FontFace(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Makes this face, at a pixel size, the current font of cr.
  void Select(cairo_t* cr, double fPixelSize) const;

  // Draws a UTF-8 line in the current source so that its inked box is
  // centred on (cx, cy), rounded to whole pixels for crisp stems. With a
  // reference text the vertical centring uses the reference's inked box
  // instead, so that a point sits on the digits' baseline.
  void ShowCentred(cairo_t* cr, const char* szUtf8, double fPixelSize,
                   double cx, double cy,
                   const char* szVerticalReference = nullptr) const;

  // The glyph of a Unicode code point; 0 when the font has none.
  unsigned long GlyphIndex(unsigned long nCodePoint) const;

 private:
  FT_Library library;
  FT_Face face;
  cairo_font_face_t* cairoFace;
};
