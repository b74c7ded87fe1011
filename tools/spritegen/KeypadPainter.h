// Draws CalcBackground, the full-screen keypad: the display strip, the
// program's logo key, the Clear key, the blank panel, the seventeen keys at
// the rectangles the world's object map uses, and the maker's strip.
//
// The key rectangles here must stay those of the object map; the painter
// deliberately draws no text that changes at run time.
#pragma once

#include <vector>

#include "FontFace.h"
#include "Picture.h"

class KeypadPainter {
 public:
  struct Fonts {
    const FontFace& labels;  // key labels
    const FontFace& logo;    // the program's name
    const FontFace& maker;   // the maker's name
  };

  static Picture Paint(const Fonts& fonts);

 private:
  // Inclusive bounds, as in the object map.
  struct Box {
    int xMin, yMin, xMax, yMax;
    double X() const { return xMin; }
    double Y() const { return yMin; }
    double W() const { return xMax - xMin + 1; }
    double H() const { return yMax - yMin + 1; }
  };
  struct Key {
    Box box;
    const char* szLabel;
  };

  static std::vector<Key> GridKeys();
  static bool IsOperator(const Key& key);
  static void PaintBody(cairo_t* cr);
  static void PaintDisplay(cairo_t* cr);
  static void PaintShadows(cairo_t* cr, const std::vector<Box>& boxes);
  static void PaintFace(cairo_t* cr, const Box& box, const double top[3], const double bottom[3]);
  static void PaintLightKey(cairo_t* cr, const FontFace& font, const Key& key, double fSize);
  static void PaintLogoKey(cairo_t* cr, const FontFace& font, const Box& box);
  static void PaintBlankPanel(cairo_t* cr, const Box& box);
  static void PaintMakerStrip(cairo_t* cr, const FontFace& font, const Box& box);
};
