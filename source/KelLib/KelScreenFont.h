// One line of text from a glyph sheet: one sprite whose frames are the
// sheet's cells, one cell per character code, and the caller's table of
// advance widths.
//
// The font neither measures, wraps, clips nor breaks lines: callers that
// align text work out its width from the same table. It does not own the
// picture or the width table.
#pragma once

#include "SpriteKit.h"

class KelScreenFont {
 public:
  KelScreenFont()
      : nXLetterWidth(0),
        nYLetterHeight(0),
        nCharWidths(nullptr),
        nCharsPerLine(0) {}
  ~KelScreenFont() {}

  // innCharWidths holds 256 advances in pixels, indexed by character code;
  // it is kept by pointer, not copied.
  void Initialize(wsp::Image* pImage, int innXLetterWidth, int innYLetterHeight,
                  const unsigned char* innCharWidths);

  // Draws szText with the top-left corner of its first cell at the given
  // point; nTransparency's low byte is the alpha of every glyph.
  void DisplayText(int nXScreenLoc, int nYScreenLoc, const char* szText,
                   int nTransparency);

 private:
  wsp::Sprite AlphabetBitmap;
  int nXLetterWidth;
  int nYLetterHeight;
  const unsigned char* nCharWidths;
  int nCharsPerLine;  // kept by design; unused
};
