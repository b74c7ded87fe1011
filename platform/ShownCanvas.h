// What the window's and the page's presents need to know of the canvas
// they show: the smallest rectangle holding every pixel that differs from
// the canvas as last shown, so that only that part is scaled and copied to
// the window or put on the page. The frame cycle's bound of the changed
// draws tells it where to look.
//
// It keeps a copy of the 640 x 480 canvas (4 bytes a pixel) as last shown,
// brought up to date at each look, and starts from an all-zero one. It
// deliberately knows nothing of windows, draws, scaling or what the pixels
// mean.
#pragma once

#include <cstdint>
#include <vector>

#include "CanvasScaler.h"
#include "Console.h"

namespace platform {

class ShownCanvas {
 public:
  static constexpr int kCanvasWidth = 640;
  static constexpr int kCanvasHeight = 480;

  // The rectangle of pixels (rows pitch bytes apart) that changed since
  // the last call; empty (w = 0) when none did. Only pixels within are
  // looked at: the caller knows that none outside it changed since the
  // last call. The canvas is taken as shown from now on.
  CanvasScaler::Part Changed(const u8* pixels, int pitch,
                             const CanvasScaler::Part& within = {
                                 0, 0, kCanvasWidth, kCanvasHeight});

 private:
  std::vector<u8> shown;
};

}  // namespace platform
