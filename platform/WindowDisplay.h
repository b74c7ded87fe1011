// The desktop window's display: which display server and which renderer
// the window is opened with, tried in turn, and the window's size rules
// (never smaller than half its first size each way, full screen on the
// desktop's own resolution).
//
// X11 goes before Wayland where the session offers both; every display
// server named and every renderer is tried before the window is given up,
// and the reason then names each way tried. The window is drawn by SDL's
// software renderer and loads no OpenGL, unless SDL_RENDER_DRIVER names
// another renderer or the display server offers no other way (SDL 2's
// Wayland driver). It deliberately shows nothing and reads no input: the
// presenter draws into the window and the face takes its events.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The reason Open gives when there is no display to open a window on
// (rather than one SDL could not use).
inline constexpr const char* kNoDisplay = "no display";

class WindowDisplay {
 public:
  explicit WindowDisplay(std::string title);

  // Opens a resizable window of width x height, never to be made smaller
  // than half that each way (where a drawing of that size stays readable),
  // with a renderer whose logical size is the same; false with the reason in
  // error, which names every display server and renderer tried. A run without a
  // display is refused (kNoDisplay) rather than left to SDL's invisible
  // offscreen or dummy drivers, unless SDL_VIDEODRIVER asks for one.
  bool Open(int width, int height, std::string& error);

  SDL_Window* Window() const { return window; }
  SDL_Renderer* Renderer() const { return renderer; }
  // Whether the renderer keeps the window's pixels from one present to the
  // next (SDL's software renderer on the window's framebuffer does).
  bool KeepsPixels() const { return keepsPixels; }

  // Desktop full screen (letterboxed by whoever draws) on or off.
  void ToggleFullscreen();

 private:
  bool CreateWindow(bool forOpenGl);
  bool CreateRenderer(const char* driver, std::string& tried);
  static int IndexOfRenderer(bool accelerated);
  bool TryRenderer(bool forOpenGl, int index, Uint32 flags);

  std::string title;
  int width = 0;
  int height = 0;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool keepsPixels = false;
};

}  // namespace platform
