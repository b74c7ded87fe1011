#include "WindowFace.h"

#include <SDL_syswm.h>

#ifdef __linux__
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <ctime>
#include <string>

#include "Console.h"
#include "Diagnostics.h"

namespace platform {
namespace {

// How long a typed key keeps the hand on its key, so that the eye can
// follow it there before it goes back to the mouse.
constexpr SdlInput::Rules kInputRules{true, 12, true};

// How long the hand waits on its key for the mouse after full screen was
// switched, at most: a second.
constexpr int kKeptHandFrames = 60;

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
    : display(std::move(windowTitle)),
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
// the renderers in turn, until a window shows (WindowDisplay).
bool WindowFace::Open(std::string& error) {
  if (!display.Open(kWidth, kHeight, error)) return false;
  window = display.Window();
  renderer = display.Renderer();
  if (!presenter.Open(window, renderer, display.KeepsPixels())) {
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
  const SDL_Rect& bound = ChangedBound();
  if (presenter.Show({bound.x, bound.y, bound.w, bound.h})) {
    shownSincePump = true;
  }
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
  display.ToggleFullscreen();
}

// A frame drawn as the one on screen, or idling, shows the last picture
// again only where a window that was covered or resized needs its pixels
// back. The shell sees the draws of every frame flushed, whether or not
// the canvas changed.
void WindowFace::Retrace(bool flushed) {
  // Nothing was drawn on the canvas since the last frame presented.
  if (presenter.Stale() && presenter.Show({0, 0, 0, 0})) shownSincePump = true;
  if (flushed) input.Shown(State().PendingDraws());
  counters.EndFrame(Clock::now());
  if (pacer.WaitForRetrace()) counters.CountWait();
  bool pump = NeedsPump();
  int events = input.TakeEvents(pump);
  if (pump) {
    eventsLastPump = events;
    shownSincePump = false;
    unpumpedFrames = 0;
    polledDevices = PolledDevicesAttached();
  } else {
    ++unpumpedFrames;
  }
  UpdatePointer(pump);
  if (audioOut) {
    PlayThroughOutput();
  } else if (audioSetUp) {
    PlaySilentAudio();
  }
}

// SDL's pump is left out of a frame only when nothing can be waiting for
// it: the wait watched the connection and nothing came in, the last pump
// took no event (a shell's hook may have made Xlib read more, as a paste
// does) and nothing was shown since (SDL reads the connection when it
// presents, and keeps what it read for the pump), no device that SDL polls
// was attached at the last pump (devices come and go only as SDL pumps), and
// fewer than half a second's frames went without a pump (it also sees to
// what makes no sound on the connection, such as a device plugged in). Stop
// signals are caught by the frame cycle itself, not turned into SDL events.
bool WindowFace::NeedsPump() {
  constexpr int kMostUnpumpedFrames = 30;
  bool quiet = pacerClock.TakeQuiet();
  if (!quiet || eventsLastPump > 0 || shownSincePump) return true;
  if (unpumpedFrames >= kMostUnpumpedFrames) return true;
  return polledDevices;
}

bool WindowFace::PolledDevicesAttached() {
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
  if (audioSetUp) return;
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
  audioSetUp = true;
  audioOut->OpenInBackground();
}

// While the device is opened or let go, the output plays the DMA on the
// frame clock; once it failed, the face does.
void WindowFace::PlayThroughOutput() {
  std::string error;
  if (audioOut->PlayOnFrameClock(error) != SdlAudioOut::kFailed) return;
  StopAudio();
  silentClock.Restart();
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
// Where the mouse is and how the window maps it change only as SDL takes
// events in, or as the face puts the mouse back itself while it keeps the
// hand: a frame without either reads them from the frame before.
void WindowFace::UpdatePointer(bool pumped) {
  if (input.Clicks() != clicksSeen) {
    clicksSeen = input.Clicks();
    keptHandFrames = 0;
  }
  if (pumped || keptHandFrames > 0 || !mouseKnown) {
    mouseInside = MouseInDrawingSpace(mouse);
    mouseKnown = true;
  }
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
  State().Audio().Play(nullptr, silentClock.Due());
}

WindowFace* UseWindowFace(const std::string& title, std::string& error) {
  WindowFace* face = new WindowFace(title);
  InstallFace(face);
  if (face->Open(error)) return face;
  InstallFace(nullptr);
  return nullptr;
}

}  // namespace platform
