// The canvases the kit may draw on by itself: a face that draws through a
// software renderer onto a surface of its own names the pair here, and the
// kit then blends and copies its upright draws straight into the surface
// (CanvasBlend) instead of through the renderer.
//
// Naming a canvas is a promise that the surface holds nothing the renderer
// has yet to draw after SDL_RenderFlush, and that nothing but the renderer
// and the kit writes it. It deliberately knows nothing of faces; a face
// that names no canvas keeps every draw in SDL's hands.
#pragma once

#include <SDL.h>

namespace platform {

class KitCanvas {
 public:
  static void Name(SDL_Renderer* renderer, SDL_Surface* canvas);
  static void Forget(SDL_Renderer* renderer);

  // The surface named for renderer when the kit can draw on it as the
  // renderer would (CanvasBlend's layout, no target texture, no scale, a
  // viewport and clip of the whole surface); null otherwise.
  static SDL_Surface* Of(SDL_Renderer* renderer);
};

}  // namespace platform
