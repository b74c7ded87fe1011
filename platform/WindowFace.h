// The desktop face: a resizable SDL window, titled as the shell asks,
// showing the 640 x 480 drawing space scaled to fit and letterboxed, the
// mouse as the remote's pointer and buttons, and an SDL sound device.
//
// A typed key that the shell's typed-key map knows points at the map's
// point and taps A, one key per controller scan, so the program sees a
// click and never learns of keyboards; the pointer stays there for a few
// frames and then follows the mouse again, whose cursor is never moved.
// Which keys mean which points is not decided here. The system cursor is
// hidden over the drawing space, where the program draws its own pointer.
//
// The shell adds its own desktop behaviour (commands, clipboard, game
// controllers) through FaceHooks: it sees every event first, is called
// once a frame before the pointer is taken in, and sees the draws of every
// frame shown. The face offers it generic operations only: hold the pointer
// somewhere, switch full screen, set the icon.
//
// Frames are drawn onto a canvas surface, so the last picture can be shown
// again while the program idles (the failure screen) and after the window
// was covered or resized. The retrace is a sleep to the next 60th of a
// second (FramePacer), so the loop never spins and never runs faster than
// the console, whatever a frame costs; the wait watches the display's
// connection (DisplayWaitClock), so that an idle frame after a quiet wait
// leaves SDL's costly event pump out. The window is drawn by SDL's software
// renderer and loads no OpenGL, unless SDL_RENDER_DRIVER names another renderer
// or the display server offers no other way (SDL 2's Wayland driver). X11 goes
// before Wayland where the session offers both; every display server named and
// every renderer is tried before the window is given up. It is never made
// smaller than half the drawing space each way. An enlarged
// canvas is scaled with nearest-pixel sampling, so digits and edges stay
// crisp at any larger window size and in full screen; a window smaller than
// the drawing space gets a filtered reduction, which keeps thin strokes that
// sampling would drop. It deliberately reads no joystick, knows no key's
// meaning and keeps no settings.
//
// While a session is recorded the clock counts frames, as the headless
// clock does, and the random generator is seeded anew with a seed the
// recording keeps, so that a replay sees the times and numbers this run saw.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CanvasScaler.h"
#include "DisplayWaitClock.h"
#include "Face.h"
#include "FrameCounters.h"
#include "FramePacer.h"
#include "SdlAudioOut.h"
#include "SdlInput.h"
#include "ShownCanvas.h"

namespace platform {

// The reason Open gives when there is no display to open a window on
// (rather than one SDL could not use).
inline constexpr const char* kNoDisplay = "no display";

class WindowFace : public Face {
 public:
  // The smallest window a drawing stays readable in, half the drawing
  // space each way.
  static constexpr int kMinimumWidth = kWidth / 2;
  static constexpr int kMinimumHeight = kHeight / 2;

  explicit WindowFace(std::string title);
  ~WindowFace() override;

  // Opens the window; false with the reason in error, which names every
  // display server and renderer tried. A run without a display is refused
  // (kNoDisplay) rather than left to SDL's invisible offscreen or dummy
  // drivers, unless SDL_VIDEODRIVER asks for one.
  bool Open(std::string& error);

  // Called by the shell once, right after Open; hooks must outlive the face.
  void SetHooks(FaceHooks* hooks) { input.SetHooks(hooks); }
  // The window's icon; called by the shell after Open.
  void SetIcon(SDL_Surface* icon);
  // Called by the shell's key handling: desktop full screen (letterboxed)
  // on or off, the hand kept on the point of the drawing space it was on.
  void ToggleFullscreen();
  // Called by the shell (a game controller) from OnFrame: the pointer is at
  // point from this frame on, until the mouse moves (a typed key's
  // frames go first).
  void HoldPointer(TapPoint point) { input.HoldPointer(point); }
  // Called by the shell when asked to: the frame loop's counts go to path
  // every 60 frames (FrameCounters); false when it cannot be opened.
  bool ReportFramesTo(const std::string& path) {
    return counters.ReportTo(path);
  }

  SDL_Renderer* Renderer() override { return canvasRenderer; }
  void OnInitVideo() override;
  void Present() override;
  void Retrace(bool flushed) override;
  u64 Ticks() override;
  void OnAudioInit() override;

 private:
  using Clock = std::chrono::steady_clock;

  bool CreateWindow(bool forOpenGl);
  bool CreateRenderer(const char* driver, std::string& tried);
  static int IndexOfRenderer(bool accelerated);
  bool TryRenderer(bool forOpenGl, int index, Uint32 flags);
  bool CreateCanvas();
  static int WatchWindow(void* self, SDL_Event* event);
  void ShowCanvas();
  static SDL_Rect Letterbox(int width, int height);
  bool KeepHand(const TapPoint& mouse, bool mouseInside);
  bool MouseInDrawingSpace(TapPoint& at);
  void UpdatePointer();
  void ShowCursor(bool show);
  void WatchConnection();
  bool NeedsPump();
  void PlayUntilDeviceOpen();
  void StopAudio();
  void PlaySilentAudio();
  static void StopAudioAtExit();
  static WindowFace* soundingFace;

  std::string title;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // the window's
  SDL_Surface* canvasSurface = nullptr;
  SDL_Renderer* canvasRenderer = nullptr;  // what the kit draws with
  SDL_Texture* screen = nullptr;           // the canvas scaled to the window
  int screenWidth = 0;
  int screenHeight = 0;
  CanvasScaler scaler;
  ShownCanvas shownCanvas;         // what changed since the last show
  bool keepsWindowPixels = false;  // the renderer keeps them between presents
  bool windowStale = true;         // the window needs all its pixels again
  std::unique_ptr<SdlAudioOut> audioOut;
  SdlInput input;
  bool silent = false;  // the face plays the DMA itself, in real time
  u64 silentFramesPlayed = 0;
  Clock::time_point start;
  Clock::time_point silentStart;
  DisplayWaitClock pacerClock;
  FramePacer pacer{pacerClock};
  bool shownSincePump = true;  // SDL read the connection when it presented
  int eventsLastPump = 0;
  int unpumpedFrames = 0;
  TapPoint keptHand{0, 0};   // full screen switched; the mouse goes back here
  int keptHandFrames = 0;    // frames the hand still waits there
  long clicksSeen = 0;       // of input's clicks
  bool keptHandPut = false;  // the mouse was put there in the new size
  SDL_Rect keptWindow{0, 0, 0, 0};  // the mouse in it, and its size, before
  int cursorShown = -1;  // SDL_ShowCursor's state as last set; -1 unknown
  FrameCounters counters;
};

// Picks the window face, titled title, before the program starts, and
// returns it; null (with the reason in error, see Open) when the window
// cannot be opened.
WindowFace* UseWindowFace(const std::string& title, std::string& error);

}  // namespace platform
