#include "KitCanvas.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "CanvasBlend.h"

namespace platform {
namespace {

// A process has a face or two; the list is used on the main thread only.
std::vector<std::pair<SDL_Renderer*, SDL_Surface*>>& Named() {
  static std::vector<std::pair<SDL_Renderer*, SDL_Surface*>> named;
  return named;
}

bool DrawsWhole(SDL_Renderer* renderer, const SDL_Surface* canvas) {
  if (SDL_GetRenderTarget(renderer) || SDL_RenderIsClipEnabled(renderer)) {
    return false;
  }
  float scaleX = 0;
  float scaleY = 0;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  return scaleX == 1.0f && scaleY == 1.0f && viewport.x == 0 &&
         viewport.y == 0 && viewport.w == canvas->w && viewport.h == canvas->h;
}

}  // namespace

void KitCanvas::Name(SDL_Renderer* renderer, SDL_Surface* canvas) {
  Forget(renderer);
  if (renderer && canvas) Named().emplace_back(renderer, canvas);
}

void KitCanvas::Forget(SDL_Renderer* renderer) {
  auto& named = Named();
  named.erase(std::remove_if(named.begin(), named.end(),
                             [renderer](const auto& pair) {
                               return pair.first == renderer;
                             }),
              named.end());
}

SDL_Surface* KitCanvas::Of(SDL_Renderer* renderer) {
  for (const auto& [named, canvas] : Named()) {
    if (named != renderer) continue;
    if (!CanvasBlend::Handles(canvas) || !DrawsWhole(renderer, canvas)) {
      return nullptr;
    }
    return canvas;
  }
  return nullptr;
}

}  // namespace platform
