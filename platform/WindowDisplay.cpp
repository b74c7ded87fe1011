#include "WindowDisplay.h"

#include <cstring>
#include <vector>

namespace platform {
namespace {

// SDL's stand-ins for a display: they show nothing to anybody.
bool InvisibleDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 ||
                    std::strcmp(driver, "dummy") == 0);
}

bool DriverAsked() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && asked[0] != '\0';
}

#ifdef _WIN32
// Windows has one display, whatever the environment names (wine passes on
// the DISPLAY of the X server it draws on).
std::vector<const char*> NamedDrivers() { return {"windows"}; }
#else
// The drivers of the display servers the environment names, in the order
// they are tried; empty when it names none. Left to itself SDL would go on
// down its list past a server that does not answer, to an invisible
// driver, after Wayland's library complained on standard error. X11 comes
// first, also in a Wayland session that offers XWayland: SDL 2's Wayland
// driver has no framebuffer of its own, so its software renderer needs
// OpenGL (Mesa's llvmpipe where there is no GPU: 34 threads and 121 MB
// against 3 and 22 MB through XWayland, in one trial under weston).
std::vector<const char*> NamedDrivers() {
  std::vector<const char*> drivers;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = SDL_getenv(name);
    if (!value || value[0] == '\0') continue;
    drivers.push_back(name[0] == 'W' ? "wayland" : "x11");
  }
  return drivers;
}
#endif

// Adds one failed way to the list the user is shown.
void NoteFailure(std::string& tried, const std::string& way) {
  if (!tried.empty()) tried += "; ";
  tried += way + ": " + SDL_GetError();
}

// Whether SDL_RENDER_DRIVER names one of SDL's OpenGL renderers (opengl,
// opengles2, opengles), for which the window must be made.
bool OpenGlAsked() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver && SDL_strncasecmp(driver, "opengl", 6) == 0;
}

}  // namespace

WindowDisplay::WindowDisplay(std::string windowTitle)
    : title(std::move(windowTitle)) {}

// Each display server the environment names is tried in turn, and on each
// the renderers in turn, until a window shows: whatever fails, the next way
// is tried, and the message names every way that was.
bool WindowDisplay::Open(int windowWidth, int windowHeight,
                         std::string& error) {
  width = windowWidth;
  height = windowHeight;
  bool asked = DriverAsked();
  std::vector<const char*> drivers = NamedDrivers();
  if (asked) drivers = {nullptr};  // SDL's own choice from SDL_VIDEODRIVER
  if (drivers.empty()) {
    error = kNoDisplay;
    return false;
  }
  std::string tried;
  bool answered = false;
  for (const char* driver : drivers) {
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      NoteFailure(tried, driver ? driver : "SDL_VIDEODRIVER");
      continue;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    if (!asked && InvisibleDriver(current)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      continue;
    }
    answered = true;
    if (CreateRenderer(current, tried)) break;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (!renderer) {
    // A display named but not answering is no display either.
    error = answered || asked ? tried : kNoDisplay;
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetWindowMinimumSize(window, width / 2, height / 2);
  SDL_RenderSetLogicalSize(renderer, width, height);
  return true;
}

// A window meant for OpenGL says so at once: SDL would otherwise replace
// it by a new one when the OpenGL renderer comes, and the window the user
// (or a test) saw first, with its close button, would be gone.
bool WindowDisplay::CreateWindow(bool forOpenGl) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (forOpenGl) flags |= SDL_WINDOW_OPENGL;
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                            SDL_WINDOWPOS_CENTERED, width, height, flags);
  return window != nullptr;
}

// SDL's software renderer on the window's own framebuffer: the canvas is
// 640 x 480 and mostly stays as it was, and rasterising that on the CPU
// costs less than starting OpenGL, which under Xvfb or in a virtual machine
// is Mesa's llvmpipe on the CPU anyway, with tens of megabytes and a worker
// thread per core. No GL library is loaded: the framebuffer is X's shared
// memory image, not a GL texture. Framebuffer acceleration stays off: else
// SDL would put the framebuffer on an OpenGL renderer, and replace the
// window by one made for OpenGL under the feet of whoever saw the first
// one. Where the video driver has no framebuffer of its own (SDL 2's
// Wayland), the software renderer cannot be had, and SDL's first
// accelerated renderer on a window made for OpenGL is next.
//
// Whoever names a driver in SDL_RENDER_DRIVER gets it first, on a window
// made for OpenGL when the driver is one of SDL's OpenGL renderers.
bool WindowDisplay::CreateRenderer(const char* driver, std::string& tried) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  std::string prefix = std::string(driver ? driver : "?") + " ";
  if (named && TryRenderer(OpenGlAsked(), -1, SDL_RENDERER_PRESENTVSYNC)) {
    return true;
  }
  if (named) NoteFailure(tried, prefix + named + " (SDL_RENDER_DRIVER)");
  if (TryRenderer(false, IndexOfRenderer(false), SDL_RENDERER_SOFTWARE)) {
    return true;
  }
  NoteFailure(tried, prefix + "software");
  int accelerated = IndexOfRenderer(true);
  if (accelerated >= 0 &&
      TryRenderer(true, accelerated, SDL_RENDERER_ACCELERATED)) {
    return true;
  }
  if (accelerated < 0) SDL_SetError("SDL has none");
  NoteFailure(tried, prefix + "accelerated");
  return false;
}

// SDL's first renderer that is (or is not) accelerated, by SDL's index,
// whatever SDL_RENDER_DRIVER says; -1 when there is none.
int WindowDisplay::IndexOfRenderer(bool accelerated) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
    bool isSoftware = std::strcmp(info.name, "software") == 0;
    if (isSoftware != accelerated) return i;
  }
  return -1;
}

// A window and a renderer on it; on failure neither is left.
bool WindowDisplay::TryRenderer(bool forOpenGl, int index, Uint32 flags) {
  if (!CreateWindow(forOpenGl)) return false;
  renderer = SDL_CreateRenderer(window, index, flags);
  if (!renderer) {
    std::string reason = SDL_GetError();
    SDL_DestroyWindow(window);
    window = nullptr;
    SDL_SetError("%s", reason.c_str());
    return false;
  }
  SDL_RendererInfo info;
  keepsPixels = SDL_GetRendererInfo(renderer, &info) == 0 &&
                std::strcmp(info.name, "software") == 0;
  return true;
}

void WindowDisplay::ToggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace platform
