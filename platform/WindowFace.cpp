#include "WindowFace.h"

#include <SDL_syswm.h>

#ifdef __linux__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "Console.h"
#include "Diagnostics.h"
#include "ImageData.h"

namespace platform {
namespace {

// How long a typed key keeps the hand on its key, so that the eye can
// follow it there before it goes back to the mouse.
constexpr SdlInput::Rules kInputRules{true, 12, true};

// How long the hand waits on its key for the mouse after full screen was
// switched, at most: a second.
constexpr int kKeptHandFrames = 60;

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

#ifdef __linux__
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card alsa-lib prints a screenful of its own
// diagnostics on standard error before SDL gives up on it; the user only
// needs our one line. SDL loads the same shared library, so a handler set
// here holds for it too. Without alsa-lib there is nothing to quieten.
void QuietenAlsa() {
  void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!lib) return;
  using Handler =
      void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto set =
      reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
  if (set) set(&IgnoreAlsaMessage);
  // The library stays loaded for SDL, and with it the handler.
}
#else
// Only Linux has alsa-lib.
void QuietenAlsa() {}
#endif

// Whether SDL_RENDER_DRIVER names one of SDL's OpenGL renderers (opengl,
// opengles2, opengles), for which the window must be made.
bool OpenGlAsked() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver && SDL_strncasecmp(driver, "opengl", 6) == 0;
}

}  // namespace

// The face whose audio thread the exit handler stops; null when none plays.
WindowFace* WindowFace::soundingFace = nullptr;

void WindowFace::StopAudioAtExit() {
  if (soundingFace) soundingFace->StopAudio();
}

// A device still being opened (a sound server that took the connection
// and does not answer) is left to its thread: waiting for it would hold
// the program's end up for as long as the server keeps silent, and the
// process's end takes the thread with it.
void WindowFace::StopAudio() {
  if (audioOut && !audioOut->Stop()) audioOut.release();
  audioOut.reset();
}

WindowFace::WindowFace(std::string windowTitle)
    : title(std::move(windowTitle)),
      input(State(), kInputRules),
      start(Clock::now()) {}

// The face lives until the process ends, so this runs among the exit
// handlers, also when Xlib itself calls exit() because the display went
// away. Tearing the window down then would wait for events from a dead
// connection for ever, at full CPU; the process's end frees the window
// anyway. Only the audio thread must stop, as it reads the face's DMA.
WindowFace::~WindowFace() {
  if (soundingFace == this) soundingFace = nullptr;
  StopAudio();
}

// Each display server the environment names is tried in turn, and on each
// the renderers in turn, until a window shows: whatever fails, the next way
// is tried, and the message names every way that was.
bool WindowFace::Open(std::string& error) {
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
  SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  if (!CreateCanvas()) {
    Diagnostics::Say("cannot open a window: %s", SDL_GetError());
    return false;
  }
  // Without a window manager nobody gives the new window the keyboard, and
  // Home would go to whatever window the pointer happens to be over.
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
  SDL_StartTextInput();
  WatchConnection();
  return true;
}

// A window meant for OpenGL says so at once: SDL would otherwise replace
// it by a new one when the OpenGL renderer comes, and the window the user
// (or a test) saw first, with its close button, would be gone.
bool WindowFace::CreateWindow(bool forOpenGl) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (forOpenGl) flags |= SDL_WINDOW_OPENGL;
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                            SDL_WINDOWPOS_CENTERED, kWidth, kHeight, flags);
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
bool WindowFace::CreateRenderer(const char* driver, std::string& tried) {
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
int WindowFace::IndexOfRenderer(bool accelerated) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
    bool isSoftware = std::strcmp(info.name, "software") == 0;
    if (isSoftware != accelerated) return i;
  }
  return -1;
}

// A window and a renderer on it; on failure neither is left.
bool WindowFace::TryRenderer(bool forOpenGl, int index, Uint32 flags) {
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
  keepsWindowPixels = SDL_GetRendererInfo(renderer, &info) == 0 &&
                      std::strcmp(info.name, "software") == 0;
  SDL_AddEventWatch(WatchWindow, this);
  return true;
}

// Called by SDL on the main thread as each event is queued.
int WindowFace::WatchWindow(void* self, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED:
        static_cast<WindowFace*>(self)->windowStale = true;
        break;
      default: break;
    }
  }
  return 0;
}

// The kit draws on a surface of its own through a software renderer, as in
// the headless face, so the same draws give the same pixels.
bool WindowFace::CreateCanvas() {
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

// The program has just seeded from the calendar time, which a replay
// cannot know; a seed of the same kind that the recording keeps replaces it.
void WindowFace::OnInitVideo() {
  if (!State().Recording()) return;
  unsigned seed = static_cast<unsigned>(std::time(nullptr));
  RAND_Seed(seed);
  State().RecordSeed(seed);
}

void WindowFace::Present() {
  counters.CountDrawn();
  ShowCanvas();
}

void WindowFace::SetIcon(SDL_Surface* icon) {
  if (icon) SDL_SetWindowIcon(window, icon);
}

// The hand stays on its key: where the mouse points in drawing space is
// kept, and the hand held there while the window changes size, until the
// mouse stands on that point again (KeepHand), so that a press right after
// presses the key that was under the hand.
void WindowFace::ToggleFullscreen() {
  TapPoint at{0, 0};
  if (MouseInDrawingSpace(at)) {
    keptHand = at;
    keptHandFrames = kKeptHandFrames;
    keptHandPut = false;
    SDL_GetMouseState(&keptWindow.x, &keptWindow.y);
    SDL_GetWindowSize(window, &keptWindow.w, &keptWindow.h);
  }
  bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Where the canvas lies in a window of this size: scaled to fit and
// centred, as SDL's logical size maps the mouse.
SDL_Rect WindowFace::Letterbox(int width, int height) {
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
void WindowFace::ShowCanvas() {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return;
  SDL_Rect box = Letterbox(width, height);
  if (box.w <= 0 || box.h <= 0) return;
  bool whole = windowStale || !keepsWindowPixels;
  if (!screen || box.w != screenWidth || box.h != screenHeight) {
    if (screen) SDL_DestroyTexture(screen);
    Uint32 format = wsp::ImageData::kTextureFormat;
    if (SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) {
      format = SDL_PIXELFORMAT_RGB888;
    }
    screen = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING,
                               box.w, box.h);
    if (!screen) return;
    SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
    screenWidth = box.w;
    screenHeight = box.h;
    whole = true;
  }
  scaler.SetSizes(kWidth, kHeight, box.w, box.h);
  CanvasScaler::Part changed = shownCanvas.Changed(
      static_cast<const u8*>(canvasSurface->pixels), canvasSurface->pitch);
  if (whole) changed = {0, 0, kWidth, kHeight};
  if (changed.w == 0) return;
  CanvasScaler::Part part = scaler.Affected(changed);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(screen, nullptr, &pixels, &pitch) != 0) return;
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
  shownSincePump = true;
  counters.CountPresent(static_cast<long>(changed.w) * changed.h);
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
}

// A frame drawn as the one on screen, or idling, shows the last picture
// again only where a window that was covered or resized needs its pixels
// back. The shell sees the draws of every frame flushed, whether or not
// the canvas changed.
void WindowFace::Retrace(bool flushed) {
  if (windowStale) ShowCanvas();
  if (flushed) input.Shown(State().PendingDraws());
  counters.EndFrame(Clock::now());
  if (pacer.WaitForRetrace()) counters.CountWait();
  bool pump = NeedsPump();
  int events = input.TakeEvents(pump);
  if (pump) {
    eventsLastPump = events;
    shownSincePump = false;
    unpumpedFrames = 0;
  } else {
    ++unpumpedFrames;
  }
  UpdatePointer();
  if (audioOut && silent) {
    PlayUntilDeviceOpen();
  } else if (silent) {
    PlaySilentAudio();
  }
}

// SDL's pump is left out of a frame only when nothing can be waiting for
// it: the wait watched the connection and nothing came in, the last pump
// took no event (a shell's hook may have made Xlib read more, as a paste
// does) and nothing was shown since (SDL reads the connection when it
// presents, and keeps what it read for the pump), no device that SDL polls
// is attached, and fewer than a tenth of a second's frames went without a
// pump (it also sees to what makes no sound on the connection, such as a
// signal that becomes a quit event).
bool WindowFace::NeedsPump() {
  constexpr int kMostUnpumpedFrames = 5;
  bool quiet = pacerClock.TakeQuiet();
  if (!quiet || eventsLastPump > 0 || shownSincePump) return true;
  if (unpumpedFrames >= kMostUnpumpedFrames) return true;
  return (SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_NumJoysticks() > 0) ||
         (SDL_WasInit(SDL_INIT_SENSOR) && SDL_NumSensors() > 0);
}

// Only X11's connection is a socket SDL lets us see without linking the
// display server's own library; elsewhere every frame pumps.
void WindowFace::WatchConnection() {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    pacerClock.Watch(ConnectionNumber(info.info.x11.display));
  }
#endif
}

u64 WindowFace::Ticks() {
  if (State().Recording())
    return static_cast<u64>(State().Retraces()) * TB_TICKS_PER_FRAME;
  auto elapsed =
      std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start)
          .count();
  // 60 750 000 ticks a second are 243 ticks every 4 000 ns.
  u64 ns = static_cast<u64>(elapsed);
  return ns / 4000 * 243 + ns % 4000 * 243 / 4000;
}

// The device is opened on the sound output's own thread; the window plays
// in silence until it is open, so that a sound server that never answers
// holds up neither the window nor its close button.
void WindowFace::OnAudioInit() {
  if (audioOut || silent) return;
  QuietenAlsa();
  audioOut.reset(new SdlAudioOut(State().Audio()));
  // The completion locks the program's mutexes, which it made before it
  // set up its sound; exit handlers run in the opposite order to their
  // registration, so one registered now stops the thread before any of
  // those is destroyed. This face's own end comes too late: it was
  // installed before them.
  static bool stopRegistered = false;
  if (!stopRegistered) stopRegistered = std::atexit(StopAudioAtExit) == 0;
  soundingFace = this;
  silent = true;
  silentStart = Clock::now();
  audioOut->OpenInBackground();
}

void WindowFace::PlayUntilDeviceOpen() {
  std::string error;
  switch (audioOut->PlayWhileOpening([this] { PlaySilentAudio(); }, error)) {
    case SdlAudioOut::kOpening: return;
    case SdlAudioOut::kPlaying: silent = false; return;
    case SdlAudioOut::kFailed: break;
  }
  StopAudio();
  Diagnostics::Say("no sound device (%s); going on in silence", error.c_str());
}

// The window takes its new size when the window manager gets to it, and
// SDL itself puts the mouse back on its old window coordinates, which in
// the new size are another key, sometimes after the new size came. So the
// hand stays on the kept point until the mouse stands there, for at most
// kKeptHandFrames (where the mouse cannot be moved, as on Wayland, that is
// all it does); once the window has its new size the mouse is put on the
// point, and put there again whenever it is found back on its old window
// coordinates. A move of the user's own is never undone. False once the
// mouse leads again.
bool WindowFace::KeepHand(const TapPoint& mouse, bool mouseInside) {
  if (keptHandFrames == 0) return false;
  if (mouseInside && mouse.x == keptHand.x && mouse.y == keptHand.y &&
      keptHandPut) {
    keptHandFrames = 0;
    return false;
  }
  --keptHandFrames;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width == keptWindow.w && height == keptWindow.h) return true;
  int mx = 0;
  int my = 0;
  SDL_GetMouseState(&mx, &my);
  if (keptHandPut && (mx != keptWindow.x || my != keptWindow.y)) return true;
  int x = 0;
  int y = 0;
  SDL_RenderLogicalToWindow(renderer, static_cast<float>(keptHand.x) + 0.5f,
                            static_cast<float>(keptHand.y) + 0.5f, &x, &y);
  SDL_WarpMouseInWindow(window, x, y);
  keptHandPut = true;
  return true;
}

// The mouse is converted through the window renderer's logical mapping,
// which SDL keeps right at every window size, in full screen (letterbox
// bars included) and where the window's pixels are not the screen's (high
// DPI).
bool WindowFace::MouseInDrawingSpace(TapPoint& at) {
  int wx = 0;
  int wy = 0;
  bool inWindow = SDL_GetMouseFocus() == window;
  SDL_GetMouseState(&wx, &wy);
  float lx = 0;
  float ly = 0;
  SDL_RenderWindowToLogical(renderer, wx, wy, &lx, &ly);
  if (!inWindow || lx < 0 || ly < 0 || lx >= kWidth || ly >= kHeight)
    return false;
  at = {static_cast<int>(lx), static_cast<int>(ly)};
  return true;
}

// A typed key leads for its frames, then the hand kept through a switch
// of full screen, then a pointer the shell holds, then the mouse. The hand
// stands in for the system cursor wherever the mouse is over the drawing
// space, whoever leads. A click means the mouse, also for a kept hand.
void WindowFace::UpdatePointer() {
  if (input.Clicks() != clicksSeen) {
    clicksSeen = input.Clicks();
    keptHandFrames = 0;
  }
  TapPoint mouse{0, 0};
  bool mouseInside = MouseInDrawingSpace(mouse);
  ShowCursor(!mouseInside);
  bool handKept = KeepHand(mouse, mouseInside);
  input.UpdatePointer(mouseInside, mouse, handKept ? &keptHand : nullptr);
}

void WindowFace::ShowCursor(bool show) {
  int state = show ? SDL_ENABLE : SDL_DISABLE;
  if (state == cursorShown) return;
  cursorShown = state;
  SDL_ShowCursor(state);
}

// Without a device the DMA still finishes its blocks in real time.
void WindowFace::PlaySilentAudio() {
  auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                     Clock::now() - silentStart)
                     .count();
  u64 due = static_cast<u64>(elapsed) * 48 / 1000;
  if (due <= silentFramesPlayed) return;
  u64 frames = due - silentFramesPlayed;
  silentFramesPlayed = due;
  // After a long stall, do not fire a storm of completions.
  if (frames > 48000) frames = 48000;
  State().Audio().Play(nullptr, static_cast<size_t>(frames));
}

WindowFace* UseWindowFace(const std::string& title, std::string& error) {
  WindowFace* face = new WindowFace(title);
  InstallFace(face);
  if (face->Open(error)) return face;
  InstallFace(nullptr);
  return nullptr;
}

}  // namespace platform
