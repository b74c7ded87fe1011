// Gives the fully transparent texels next to visible ones the colour of
// their visible neighbours, so that bilinear filtering on straight alpha
// (what SDL does) draws no dark fringe at the edges of a shape.
//
// It changes no alpha and no visible texel, and it deliberately leaves the
// texels deeper inside a transparent area as they are: filtering mixes
// those only with other fully transparent ones.
#pragma once

#include <vector>

#include "SpriteKit.h"

namespace wsp {

class EdgeBleed {
 public:
  // pixels: width x height RGBA texels, rows top to bottom.
  static void IntoTransparentTexels(u8* pixels, u32 width, u32 height);
};

}  // namespace wsp
