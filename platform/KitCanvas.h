// The canvases the kit may draw on by itself: a face that draws through a
// software renderer onto a surface of its own names the pair here, and the
// kit then blends and copies its upright draws straight into the surface
// (CanvasBlend) instead of through the renderer.
//
// Naming a canvas is a promise, for as long as it stays named: the surface
// holds nothing the renderer has yet to draw after SDL_RenderFlush, nothing
// but the renderer and the kit writes it, and the renderer draws on the
// whole surface pixel for pixel (no target texture, scale, viewport or
// clip of its own). It is made once rather than checked at every draw,
// which would cost a sprite's draw more than its blend. It deliberately
// knows nothing of faces; a face that names no canvas keeps every draw in
// SDL's hands.
#pragma once

#include <SDL.h>

#include "CanvasBlend.h"

namespace platform {

class KitCanvas {
 public:
  // Names nothing for a surface of a layout CanvasBlend does not draw.
  static void Name(SDL_Renderer* renderer, SDL_Surface* canvas);
  static void Forget(SDL_Renderer* renderer);

  // The canvas named for renderer; null where none is.
  static const CanvasBlend::Canvas* Of(SDL_Renderer* renderer);
};

}  // namespace platform
