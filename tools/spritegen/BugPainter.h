// Draws SmallBug: a soft-edged black bug silhouette, head towards the top,
// on a transparent 16 by 12 ground. The wandering bug turns it to its
// heading.
//
// It deliberately draws one still pose: the bug has no walking frames.
#pragma once

#include "Picture.h"

class BugPainter {
 public:
  static Picture Paint();

 private:
  static void AddLegs(cairo_t* cr, double fSide);
};
