#include "KeypadPainter.h"

#include "Paths.h"
#include "Shading.h"
#include "VantorLogo.h"

namespace {
const double kLightTop[3] = {0.84, 0.93, 0.99};
const double kLightBottom[3] = {0.64, 0.81, 0.95};
const double kDarkTop[3] = {0.20, 0.42, 0.72};
const double kDarkBottom[3] = {0.10, 0.26, 0.50};
const double kKeyRadius = 9;
}  // namespace

Picture KeypadPainter::Paint(const Fonts& fonts) {
  Picture picture(640, 480);
  cairo_t* cr = picture.Cr();
  // The panel is part of the shell, nothing the pointer selects.
  const Box blank{400, 95, 615, 145};

  PaintBody(cr);
  PaintDisplay(cr);
  std::vector<Box> raised;
  for (const KeypadLayout::Key& key : KeypadLayout::kKeys)
    raised.push_back(BoxOf(key));
  PaintShadows(cr, raised);
  PaintBlankPanel(cr, blank);
  for (const KeypadLayout::Key& key : KeypadLayout::kKeys) {
    if (key.eObject == KeypadLayout::KEY_LOGO) {
      PaintLogoKey(cr, fonts.logo, BoxOf(key));
    } else if (key.eObject == KeypadLayout::KEY_MAKER_STRIP) {
      PaintMakerStrip(cr, fonts.maker, BoxOf(key));
    } else {
      PaintLightKey(cr, fonts.labels, key, LabelSize(key));
    }
  }
  return picture;
}

KeypadPainter::Box KeypadPainter::BoxOf(const KeypadLayout::Key& key) {
  return Box{key.xMin, key.yMin, key.xMax, key.yMax};
}

// The operators' signs are thin; they are set larger to weigh as much as
// the digits. The wide key's word is set smaller to fit.
double KeypadPainter::LabelSize(const KeypadLayout::Key& key) {
  if (key.eObject == KeypadLayout::KEY_CLEAR) return 24;
  const char c = key.szLabel[0];
  const bool bOperator = (c & 0x80) != 0 || c == '+' || c == '=';
  return bOperator ? 38 : 30;
}

void KeypadPainter::PaintBody(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0.05, 0.06, 0.07);
  cairo_paint(cr);
  Paths::RoundedRect(cr, 2, 2, 636, 476, 18);
  Shading::SetVertical(cr, 0, 480, {0.25, 0.29, 0.34, 1},
                       {0.15, 0.17, 0.21, 1});
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Covers x 18-621 and y 24-83, wider than every display text needs.
void KeypadPainter::PaintDisplay(cairo_t* cr) {
  Paths::RoundedRect(cr, 11, 17, 618, 74, 11);
  cairo_set_source_rgb(cr, 0.07, 0.08, 0.09);
  cairo_fill(cr);

  Paths::RoundedRect(cr, 18, 24, 604, 60, 6);
  Shading::SetVertical(cr, 24, 84, {0.80, 0.86, 0.76, 1},
                       {0.86, 0.91, 0.82, 1});
  cairo_fill_preserve(cr);

  // The glass sits a little below the bezel: a soft shade under its top edge.
  Shading::SetVertical(cr, 24, 34, {0, 0, 0, 0.22}, {0, 0, 0, 0});
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// A soft shadow under everything that stands out of the shell.
void KeypadPainter::PaintShadows(cairo_t* cr, const std::vector<Box>& boxes) {
  Picture shadow(640, 480);
  for (const Box& box : boxes) {
    Paths::RoundedRect(shadow.Cr(), box.X() + 1, box.Y() + 3, box.W(), box.H(),
                       kKeyRadius);
  }
  cairo_set_source_rgba(shadow.Cr(), 0, 0, 0, 0.55);
  cairo_fill(shadow.Cr());
  shadow.Blur(2);
  cairo_set_source_surface(cr, shadow.Surface(), 0, 0);
  cairo_paint(cr);
}

// The face fills the rectangle; its 2-pixel black outline lies just inside.
void KeypadPainter::PaintFace(cairo_t* cr, const Box& box, const double top[3],
                              const double bottom[3]) {
  Paths::RoundedRect(cr, box.X() + 1, box.Y() + 1, box.W() - 2, box.H() - 2,
                     kKeyRadius);
  Shading::SetVertical(cr, box.Y(), box.Y() + box.H(),
                       {top[0], top[1], top[2], 1},
                       {bottom[0], bottom[1], bottom[2], 1});
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  // A gloss over the upper half.
  Paths::RoundedRect(cr, box.X() + 4, box.Y() + 3.5, box.W() - 8,
                     box.H() * 0.42, kKeyRadius - 3);
  Shading::SetVertical(cr, box.Y() + 3, box.Y() + box.H() * 0.45,
                       {1, 1, 1, 0.55}, {1, 1, 1, 0.05});
  cairo_fill(cr);
}

void KeypadPainter::PaintLightKey(cairo_t* cr, const FontFace& font,
                                  const KeypadLayout::Key& key, double fSize) {
  const Box box = BoxOf(key);
  PaintFace(cr, box, kLightTop, kLightBottom);
  cairo_set_source_rgb(cr, 0.04, 0.06, 0.10);
  const double cx = box.X() + box.W() / 2;
  const double cy = box.Y() + box.H() / 2 + 0.5;
  // The point sits on the digits' baseline rather than in the middle.
  const bool bPoint = key.szLabel[0] == '.' && key.szLabel[1] == '\0';
  font.ShowCentred(cr, key.szLabel, fSize, cx, cy, bPoint ? "0" : nullptr);
}

void KeypadPainter::PaintLogoKey(cairo_t* cr, const FontFace& font,
                                 const Box& box) {
  PaintFace(cr, box, kDarkTop, kDarkBottom);
  cairo_set_source_rgb(cr, 1, 1, 1);
  font.ShowCentred(cr, "Numora", 29, box.X() + box.W() / 2,
                   box.Y() + box.H() / 2 + 0.5);
}

// Sunk into the shell, with nothing on it.
void KeypadPainter::PaintBlankPanel(cairo_t* cr, const Box& box) {
  Paths::RoundedRect(cr, box.X() + 1, box.Y() + 1, box.W() - 2, box.H() - 2, 7);
  Shading::SetVertical(cr, box.Y(), box.Y() + box.H(), {0.47, 0.50, 0.54, 1},
                       {0.60, 0.63, 0.67, 1});
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.08, 0.09, 0.10);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, box.X() + 8, box.Y() + box.H() - 2.5);
  cairo_line_to(cr, box.X() + box.W() - 8, box.Y() + box.H() - 2.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void KeypadPainter::PaintMakerStrip(cairo_t* cr, const FontFace& font,
                                    const Box& box) {
  PaintFace(cr, box, kDarkTop, kDarkBottom);
  VantorLogo::Draw(cr, font, box.X() + box.W() / 2, box.Y() + box.H() / 2 + 0.5,
                   38, true);
}
