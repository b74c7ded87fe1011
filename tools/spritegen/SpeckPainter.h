// Draws BlackSpeck: a soft black dot of about 4 by 4 pixels in the middle
// of a transparent 8 by 8 ground, one particle of the spiral burst.
//
// It deliberately has no colour variants: the burst fades specks by
// transparency alone.
#pragma once

#include "Picture.h"

class SpeckPainter {
 public:
  static Picture Paint();
};
