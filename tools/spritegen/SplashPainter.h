// Draws VantorSplashScreen: the maker's logo on a white field, full screen
// and opaque.
//
// It deliberately carries no text beyond the logo: nothing on the splash
// may go out of date.
#pragma once

#include "FontFace.h"
#include "Picture.h"

class SplashPainter {
 public:
  static Picture Paint(const FontFace& wordFont);
};
