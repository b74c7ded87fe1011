#include "WindowPresenter.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "ImageData.h"
#include "KitCanvas.h"

namespace platform {
namespace {

// The canvas's words (an unused byte, B, G, R from the high byte down) as
// opaque A, R, G, B words, the window's layout.
inline u32 OpaqueArgb(u32 w) {
  return 0xff000000u | (w & 0x0000ff00u) | ((w >> 16) & 0xffu) |
         ((w & 0xffu) << 16);
}

// Four words at a time where SSE2 is there: the window's part is copied
// through here every frame that changed.
void OpaqueArgbRow(const u32* from, u32* to, int count) {
  int x = 0;
#ifdef __SSE2__
  const __m128i green = _mm_set1_epi32(0x0000ff00);
  const __m128i low = _mm_set1_epi32(0x000000ff);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  for (; x + 4 <= count; x += 4) {
    const __m128i w =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i red = _mm_and_si128(_mm_srli_epi32(w, 16), low);
    const __m128i blue = _mm_slli_epi32(_mm_and_si128(w, low), 16);
    const __m128i argb = _mm_or_si128(
        _mm_or_si128(opaque, _mm_and_si128(w, green)), _mm_or_si128(red, blue));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), argb);
  }
#endif
  for (; x < count; ++x) to[x] = OpaqueArgb(from[x]);
}

// part of the canvas (rows pitch bytes apart) into the same place of to.
void OpaqueArgbRows(const u8* from, int pitch, u32* to, int toPitchWords,
                    const CanvasScaler::Part& part) {
  for (int y = part.y; y < part.y + part.h; ++y) {
    const u32* row = reinterpret_cast<const u32*>(from + y * pitch);
    u32* out = to + static_cast<size_t>(y) * toPitchWords;
    OpaqueArgbRow(row + part.x, out + part.x, part.w);
  }
}

// The smallest rectangle holding both; an empty one adds nothing.
CanvasScaler::Part Union(const CanvasScaler::Part& a,
                         const CanvasScaler::Part& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const int x = std::min(a.x, b.x);
  const int y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.w, b.x + b.w) - x,
          std::max(a.y + a.h, b.y + b.h) - y};
}

}  // namespace

WindowPresenter::~WindowPresenter() {
  if (window) SDL_DelEventWatch(WatchWindow, this);
  KitCanvas::Forget(canvasRenderer);
}

// The kit draws on a surface of the headless face's layout through a
// software renderer, and blends and copies its upright sprites there
// itself, as in the headless face, so the same draws give the same pixels.
bool WindowPresenter::Open(SDL_Window* shownIn, SDL_Renderer* windowRenderer,
                           bool keepsPixels) {
  window = shownIn;
  renderer = windowRenderer;
  keepsWindowPixels = keepsPixels;
  SDL_AddEventWatch(WatchWindow, this);
  canvasSurface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32,
                                                 SDL_PIXELFORMAT_BGR888);
  if (!canvasSurface) return false;
  canvasRenderer = SDL_CreateSoftwareRenderer(canvasSurface);
  if (!canvasRenderer) return false;
  KitCanvas::Name(canvasRenderer, canvasSurface);
  argbCanvas.assign(static_cast<size_t>(kWidth) * kHeight, 0);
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

// Only the window framebuffer's own layouts, one opaque word a pixel with
// red, green and blue from the high byte down, are written directly.
bool WindowPresenter::WritesDirectly(const SDL_Surface* surface) {
  const Uint32 format = surface->format->format;
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

// Where the renderer is SDL's software one, the window's framebuffer (X's
// shared memory image) is the one surface it draws on, so the canvas is
// scaled straight into it and only the changed rectangle is sent to the
// display: a renderer's copy and present would copy the part once more
// and send the whole window. Other renderers draw from a texture.
bool WindowPresenter::Show(const CanvasScaler::Part& bound) {
  unseen = Union(unseen, bound);
  SDL_Surface* surface =
      keepsWindowPixels ? SDL_GetWindowSurface(window) : nullptr;
  if (surface && WritesDirectly(surface)) return ShowOnSurface(surface);
  return ShowThroughTexture();
}

// What changed on the canvas since the last show; everything when the
// window needs all its pixels again.
CanvasScaler::Part WindowPresenter::TakeChanged(bool whole) {
  CanvasScaler::Part changed =
      shownCanvas.Changed(static_cast<const u8*>(canvasSurface->pixels),
                          canvasSurface->pitch, unseen);
  unseen = {0, 0, 0, 0};
  if (whole) changed = {0, 0, kWidth, kHeight};
  return changed;
}

// The changed part turned into A, R, G, B words (at most 640 x 480 pixels,
// fewer than the window's) and scaled from that copy to width x height at
// to; the part of to that it wrote.
CanvasScaler::Part WindowPresenter::ScaleChanged(
    const CanvasScaler::Part& changed, int width, int height, u8* to,
    int pitch) {
  OpaqueArgbRows(static_cast<const u8*>(canvasSurface->pixels),
                 canvasSurface->pitch, argbCanvas.data(), kWidth, changed);
  scaler.SetSizes(kWidth, kHeight, width, height);
  CanvasScaler::Part part = scaler.Affected(changed);
  scaler.Scale(reinterpret_cast<const u8*>(argbCanvas.data()), kWidth * 4, to,
               pitch, part);
  return part;
}

// A canvas shown at its own size is turned into the framebuffer's layout
// as it is copied there; a scaled one is turned first (at most 640 x 480
// pixels, fewer than the window's) and scaled from that copy. The black
// bars are painted only when the window needs all its pixels.
bool WindowPresenter::ShowOnSurface(SDL_Surface* surface) {
  SDL_Rect box = Letterbox(surface->w, surface->h);
  if (box.w <= 0 || box.h <= 0) return false;
  bool whole = windowStale || surface != shownSurface ||
               surface->w != shownSurfaceWidth ||
               surface->h != shownSurfaceHeight;
  CanvasScaler::Part changed = TakeChanged(whole);
  if (changed.w == 0) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  if (whole)
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  u8* boxPixels =
      static_cast<u8*>(surface->pixels) + box.y * surface->pitch + box.x * 4;
  const u8* canvasPixels = static_cast<const u8*>(canvasSurface->pixels);
  CanvasScaler::Part part = changed;
  if (box.w == kWidth && box.h == kHeight) {
    OpaqueArgbRows(canvasPixels, canvasSurface->pitch,
                   reinterpret_cast<u32*>(boxPixels), surface->pitch / 4,
                   changed);
  } else {
    part = ScaleChanged(changed, box.w, box.h, boxPixels, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  windowStale = false;
  shownSurface = surface;
  shownSurfaceWidth = surface->w;
  shownSurfaceHeight = surface->h;
  SDL_Rect sent{box.x + part.x, box.y + part.y, part.w, part.h};
  if (whole) sent = {0, 0, surface->w, surface->h};
  if (SDL_UpdateWindowSurfaceRects(window, &sent, 1) != 0) return false;
  counters.CountPresent(static_cast<long>(changed.w) * changed.h,
                        static_cast<long>(sent.w) * sent.h);
  return true;
}

// The canvas, its changed part turned into A, R, G, B words first, is
// scaled here into a texture of the window's own size and pixel layout
// (where the window is XRGB, the alpha byte is mere padding), which the
// window's renderer then copies one to one: SDL's own linear stretch costs
// several times as much. These renderers may not keep the window's pixels,
// so the whole window is drawn every time.
bool WindowPresenter::ShowThroughTexture() {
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
  CanvasScaler::Part changed = TakeChanged(whole);
  if (changed.w == 0) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(screen, nullptr, &pixels, &pitch) != 0) return false;
  CanvasScaler::Part part =
      ScaleChanged(changed, box.w, box.h, static_cast<u8*>(pixels), pitch);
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
  counters.CountPresent(static_cast<long>(changed.w) * changed.h,
                        static_cast<long>(width) * height);
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  return true;
}

}  // namespace platform
