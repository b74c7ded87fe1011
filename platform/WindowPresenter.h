// How the desktop window shows the canvas: the program draws on a 640 x
// 480 canvas surface of its own, of the headless face's layout (named to
// the kit, which draws its upright sprites there itself), which is scaled to
// fit the window and letterboxed, nearest-pixel sampling for a window larger
// than the canvas and a filtered reduction for a smaller one (CanvasScaler).
// Only the rectangle that changed since the last show (ShownCanvas) is scaled
// and copied, where the window's renderer keeps its pixels between presents:
// on SDL's software renderer, straight into the window's framebuffer, and
// only that rectangle is sent to the display. The whole window is drawn
// again after it was resized or uncovered, and always on other renderers,
// through a texture.
//
// Because the canvas keeps the last picture, it can be shown again while
// the program idles and after the window was covered. It deliberately knows
// nothing of what is drawn, of input or of timing: the face renders onto
// the canvas, asks for a show, and counts frames.
#pragma once

#include <SDL.h>

#include <vector>

#include "CanvasScaler.h"
#include "Console.h"
#include "FrameCounters.h"
#include "ShownCanvas.h"

namespace platform {

class WindowPresenter {
 public:
  static constexpr int kWidth = ShownCanvas::kCanvasWidth;
  static constexpr int kHeight = ShownCanvas::kCanvasHeight;

  // counters must outlive the presenter.
  explicit WindowPresenter(FrameCounters& counters) : counters(counters) {}
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Makes the canvas for window and its renderer (keepsPixels: the
  // renderer keeps the window's pixels between presents); false when SDL
  // cannot, with its reason in SDL_GetError.
  bool Open(SDL_Window* window, SDL_Renderer* renderer, bool keepsPixels);

  // What the face renders the frame with.
  SDL_Renderer* CanvasRenderer() const { return canvasRenderer; }

  // Shows what changed on the canvas since the last show, where no pixel
  // outside bound changed since the last frame shown; true when it
  // presented the window.
  bool Show(const CanvasScaler::Part& bound);
  // Whether the window needs its pixels back (it was covered or resized).
  bool Stale() const { return windowStale; }

 private:
  static int WatchWindow(void* self, SDL_Event* event);
  static SDL_Rect Letterbox(int width, int height);
  static bool WritesDirectly(const SDL_Surface* surface);
  bool ShowOnSurface(SDL_Surface* surface);
  bool ShowThroughTexture();
  CanvasScaler::Part TakeChanged(bool whole);
  CanvasScaler::Part ScaleChanged(const CanvasScaler::Part& changed, int width,
                                  int height, u8* to, int pitch);

  FrameCounters& counters;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // the window's
  bool keepsWindowPixels = false;
  SDL_Surface* canvasSurface = nullptr;
  SDL_Renderer* canvasRenderer = nullptr;
  // The canvas as last shown scaled, A, R, G, B (a canvas shown at its own
  // size goes to the window without it).
  std::vector<u32> argbCanvas;
  const SDL_Surface* shownSurface = nullptr;  // the framebuffer last shown on
  int shownSurfaceWidth = 0;
  int shownSurfaceHeight = 0;
  SDL_Texture* screen = nullptr;  // the canvas scaled to the window
  int screenWidth = 0;
  int screenHeight = 0;
  CanvasScaler scaler;
  ShownCanvas shownCanvas;  // what changed since the last show
  // The bounds of the frames not shown since shownCanvas last looked.
  CanvasScaler::Part unseen{0, 0, kWidth, kHeight};
  bool windowStale = true;  // the window needs all its pixels again
};

}  // namespace platform
