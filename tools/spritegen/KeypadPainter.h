// Draws CalcBackground, the full-screen keypad: the display strip, the
// blank panel, and every key, the program's logo and the maker's strip at
// their rectangles in the keypad layout, with the layout's labels.
//
// The painter keeps only the look (colours, font sizes, the shell and the
// display); where things are is the layout's. It deliberately draws no text
// that changes at run time.
#pragma once

#include <vector>

#include "FontFace.h"
#include "KeypadLayout.h"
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
  // Inclusive bounds, as in the keypad layout.
  struct Box {
    int xMin, yMin, xMax, yMax;
    double X() const { return xMin; }
    double Y() const { return yMin; }
    double W() const { return xMax - xMin + 1; }
    double H() const { return yMax - yMin + 1; }
  };

  static Box BoxOf(const KeypadLayout::Key& key);
  static double LabelSize(const KeypadLayout::Key& key);
  static void PaintBody(cairo_t* cr);
  static void PaintDisplay(cairo_t* cr);
  static void PaintShadows(cairo_t* cr, const std::vector<Box>& boxes);
  static void PaintFace(cairo_t* cr, const Box& box, const double top[3],
                        const double bottom[3]);
  static void PaintLightKey(cairo_t* cr, const FontFace& font,
                            const KeypadLayout::Key& key, double fSize);
  static void PaintLogoKey(cairo_t* cr, const FontFace& font, const Box& box);
  static void PaintBlankPanel(cairo_t* cr, const Box& box);
  static void PaintMakerStrip(cairo_t* cr, const FontFace& font,
                              const Box& box);
};
