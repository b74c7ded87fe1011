// Draws the desktop icon of Numora at one pixel size: the keypad's dark
// blue body with its light display strip and keys, one key in the yellow
// ring the pointer gives it. Below 32 pixels there are fewer, larger keys,
// so that the small sizes stay a calculator and not a blur.
//
// It deliberately draws no text and nothing of the program's pictures: an
// icon has to read at 16 pixels.
#pragma once

#include "Picture.h"

class IconPainter {
 public:
  static Picture Paint(int nSize);  // nSize by nSize pixels
};
