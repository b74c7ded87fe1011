#include "WindowPresenter.h"

#include <cmath>

#include "ImageData.h"

namespace platform {

WindowPresenter::~WindowPresenter() {
  if (window) SDL_DelEventWatch(WatchWindow, this);
}

// The kit draws on a surface of its own through a software renderer, as in
// the headless face, so the same draws give the same pixels.
bool WindowPresenter::Open(SDL_Window* shownIn, SDL_Renderer* windowRenderer,
                           bool keepsPixels) {
  window = shownIn;
  renderer = windowRenderer;
  keepsWindowPixels = keepsPixels;
  SDL_AddEventWatch(WatchWindow, this);
  canvasSurface = SDL_CreateRGBSurfaceWithFormat(
      0, kWidth, kHeight, 32, wsp::ImageData::kTextureFormat);
  if (!canvasSurface) return false;
  canvasRenderer = SDL_CreateSoftwareRenderer(canvasSurface);
  if (!canvasRenderer) return false;
  // The screen is black until the first Flush.
  SDL_SetRenderDrawColor(canvasRenderer, 0, 0, 0, 255);
  SDL_RenderClear(canvasRenderer);
  return true;
}

// Called by SDL on the main thread as each event is queued.
int WindowPresenter::WatchWindow(void* self, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED:
        static_cast<WindowPresenter*>(self)->windowStale = true;
        break;
      default: break;
    }
  }
  return 0;
}

// Where the canvas lies in a window of this size: scaled to fit and
// centred, as SDL's logical size maps the mouse.
SDL_Rect WindowPresenter::Letterbox(int width, int height) {
  float scaleX = static_cast<float>(width) / kWidth;
  float scaleY = static_cast<float>(height) / kHeight;
  if (scaleX < scaleY) {
    int h = static_cast<int>(std::floor(kHeight * scaleX));
    return {0, (height - h) / 2, width, h};
  }
  int w = static_cast<int>(std::floor(kWidth * scaleY));
  return {(width - w) / 2, 0, w, height};
}

// The canvas is scaled here into a texture of the window's own size and
// pixel layout (where the window is XRGB with the canvas's colour masks,
// the canvas's alpha byte is mere padding), which the window's renderer
// then copies one to one: SDL's own linear stretch costs several times as
// much. The software renderer keeps the window's pixels from one present to
// the next, so only what changed since the last present is scaled and
// copied, and the black bars are painted only when the window was resized
// or uncovered; other renderers get everything every time.
bool WindowPresenter::Show() {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return false;
  SDL_Rect box = Letterbox(width, height);
  if (box.w <= 0 || box.h <= 0) return false;
  bool whole = windowStale || !keepsWindowPixels;
  if (!screen || box.w != screenWidth || box.h != screenHeight) {
    if (screen) SDL_DestroyTexture(screen);
    Uint32 format = wsp::ImageData::kTextureFormat;
    if (SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) {
      format = SDL_PIXELFORMAT_RGB888;
    }
    screen = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING,
                               box.w, box.h);
    if (!screen) return false;
    SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
    screenWidth = box.w;
    screenHeight = box.h;
    whole = true;
  }
  scaler.SetSizes(kWidth, kHeight, box.w, box.h);
  CanvasScaler::Part changed = shownCanvas.Changed(
      static_cast<const u8*>(canvasSurface->pixels), canvasSurface->pitch);
  if (whole) changed = {0, 0, kWidth, kHeight};
  if (changed.w == 0) return false;
  CanvasScaler::Part part = scaler.Affected(changed);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(screen, nullptr, &pixels, &pitch) != 0) return false;
  scaler.Scale(static_cast<const u8*>(canvasSurface->pixels),
               canvasSurface->pitch, static_cast<u8*>(pixels), pitch, part);
  SDL_UnlockTexture(screen);
  // In window pixels; the mouse keeps the logical mapping.
  SDL_RenderSetLogicalSize(renderer, 0, 0);
  if (whole) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  windowStale = false;
  SDL_Rect from{part.x, part.y, part.w, part.h};
  SDL_Rect to{box.x + part.x, box.y + part.y, part.w, part.h};
  SDL_RenderCopy(renderer, screen, &from, &to);
  SDL_RenderPresent(renderer);
  counters.CountPresent(static_cast<long>(changed.w) * changed.h);
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  return true;
}

}  // namespace platform
