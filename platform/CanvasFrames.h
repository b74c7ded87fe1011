// The draws of the frame being made beside those of the frame the canvas
// holds, so that the frame cycle can tell a frame drawn exactly as the one
// on screen and leave the canvas and the face's present alone: an idle
// program redraws the same picture sixty times a second, and showing it
// again would cost a face (a window, a page) what drawing a new one does.
//
// It deliberately renders nothing and knows nothing of faces: the cycle
// asks it, renders what it is told is new, and says when that is shown.
#pragma once

#include <SDL.h>

#include <vector>

#include "SpriteKit.h"

namespace wsp {
class ImageData;
}

namespace platform {

// One draw as it reaches the canvas: which part of which picture goes
// where, turned and faded how. A decoded picture never changes (the kit has
// no call that writes into one, and a loaded Image refuses a second load),
// and its serial number is never given to another, so two frames made of
// equal draws over the same background are the same picture.
struct CanvasDraw {
  const wsp::ImageData* picture;  // null: shows nothing, but starts the frame
  u64 pictureSerial;
  SDL_Rect part;     // in picture pixels
  SDL_FRect target;  // in drawing-space pixels
  f32 rotation;
  u8 alpha;
  bool straightCopy;  // opaque and upright: copied, not blended
  bool coversAll;     // a straight copy over the whole drawing space
};
bool operator==(const CanvasDraw& a, const CanvasDraw& b);

class CanvasFrames {
 public:
  void Add(const CanvasDraw& draw) { making.push_back(draw); }
  const std::vector<CanvasDraw>& Making() const { return making; }

  // Whether the frame being made, over background, is the picture the
  // canvas holds.
  bool SameAsShown(wsp::GXColor background) const;
  // The frame being made was rendered and shown over background; the next
  // one starts empty.
  void Shown(wsp::GXColor background);
  // The frame being made was not rendered (it was the one shown); the
  // next one starts empty.
  void Drop() { making.clear(); }
  // The canvas holds nothing a frame could be the same as.
  void Forget();

 private:
  std::vector<CanvasDraw> making;
  std::vector<CanvasDraw> shown;
  wsp::GXColor shownBackground{0, 0, 0, 0};
  bool holdsShown = false;
};

}  // namespace platform
