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

}  // namespace

void KitCanvas::Name(SDL_Renderer* renderer, SDL_Surface* canvas) {
  Forget(renderer);
  if (renderer && CanvasBlend::Handles(canvas)) {
    Named().emplace_back(renderer, canvas);
  }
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
    if (named == renderer) return canvas;
  }
  return nullptr;
}

}  // namespace platform
