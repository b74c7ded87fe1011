// Draws HandPointer: a white pointing hand with a black outline and a soft
// shadow on a transparent 96 by 96 ground. The outline's top, the tip of
// the index finger, is at row 42, centred on column 48, so that the hand
// points just above the picture's centre, where the view puts the pointer.
//
// It deliberately draws only the one pose; the view never rotates the hand.
#pragma once

#include "Picture.h"

class HandPainter {
 public:
  static Picture Paint();

 private:
  static void AddHandPath(cairo_t* cr);
  static void AddCreases(cairo_t* cr);
};
