#include "KitCanvas.h"

namespace platform {
namespace {

struct Pair {
  SDL_Renderer* renderer;
  CanvasBlend::Canvas canvas;
};

// A process has a face or two, used on the main thread. A plain array, so
// that it outlives every face destroyed at exit; a canvas named past its
// end is left to SDL.
constexpr int kMostNamed = 4;
Pair named[kMostNamed] = {};

}  // namespace

void KitCanvas::Name(SDL_Renderer* renderer, SDL_Surface* canvas) {
  Forget(renderer);
  if (!renderer || !CanvasBlend::Handles(canvas)) return;
  for (Pair& pair : named) {
    if (pair.renderer) continue;
    pair = {renderer, CanvasBlend::Of(canvas)};
    return;
  }
}

void KitCanvas::Forget(SDL_Renderer* renderer) {
  for (Pair& pair : named) {
    if (pair.renderer == renderer) pair = {nullptr, {}};
  }
}

const CanvasBlend::Canvas* KitCanvas::Of(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  for (const Pair& pair : named) {
    if (pair.renderer == renderer) return &pair.canvas;
  }
  return nullptr;
}

}  // namespace platform
