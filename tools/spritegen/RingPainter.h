// Draws the highlight rings: a thick yellow rounded-rectangle ring filling
// the picture, on a transparent ground. The same ring at two widths serves
// the standard keys and the wide Clear key.
//
// It deliberately leaves the ring's placement on a key to the view.
#pragma once

#include "Picture.h"

class RingPainter {
 public:
  static Picture Paint(int nWidth, int nHeight);
};
