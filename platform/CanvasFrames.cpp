#include "CanvasFrames.h"

namespace platform {

bool operator==(const CanvasDraw& a, const CanvasDraw& b) {
  return a.pictureSerial == b.pictureSerial &&
         SDL_RectEquals(&a.part, &b.part) && a.target.x == b.target.x &&
         a.target.y == b.target.y && a.target.w == b.target.w &&
         a.target.h == b.target.h && a.rotation == b.rotation &&
         a.alpha == b.alpha && a.straightCopy == b.straightCopy &&
         a.coversAll == b.coversAll;
}

bool CanvasFrames::SameAsShown(wsp::GXColor background) const {
  return holdsShown && making == shown && background.r == shownBackground.r &&
         background.g == shownBackground.g &&
         background.b == shownBackground.b && background.a == shownBackground.a;
}

// Copied rather than swapped: each vector keeps the capacity of the
// largest frame it held, so a steady frame loop allocates nothing once the
// largest frame was made, as with the frame's draw records.
void CanvasFrames::Shown(wsp::GXColor background) {
  shown = making;
  making.clear();
  shownBackground = background;
  holdsShown = true;
}

void CanvasFrames::Forget() {
  making.clear();
  shown.clear();
  holdsShown = false;
}

}  // namespace platform
