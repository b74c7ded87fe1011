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
// The window is opened by WindowDisplay (which display server, which
// renderer, its size rules) and shown by WindowPresenter (the canvas the
// frames are drawn on, scaled and letterboxed, only its changed rectangle
// copied); this face is the clock and the input over them. The retrace is
// a sleep to the next 60th of a second (FramePacer), so the loop never
// spins and never runs faster than the console, whatever a frame costs;
// the wait watches the display's connection (DisplayWaitClock), so that an
// idle frame after a quiet wait leaves SDL's costly event pump out. It
// deliberately reads no joystick, knows no key's meaning and keeps no
// settings.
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

#include "DisplayWaitClock.h"
#include "DmaClock.h"
#include "Face.h"
#include "FrameCounters.h"
#include "FramePacer.h"
#include "SdlAudioOut.h"
#include "SdlInput.h"
#include "WindowDisplay.h"
#include "WindowPresenter.h"

namespace platform {

class WindowFace : public Face {
 public:
  explicit WindowFace(std::string title);
  ~WindowFace() override;

  // Opens the window; false with the reason in error (WindowDisplay::Open,
  // kNoDisplay without a display).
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

  SDL_Renderer* Renderer() override { return presenter.CanvasRenderer(); }
  void OnInitVideo() override;
  void Present() override;
  void Retrace(bool flushed) override;
  u64 Ticks() override;
  void OnAudioInit() override;

 private:
  using Clock = std::chrono::steady_clock;

  bool KeepHand(const TapPoint& mouse, bool mouseInside);
  bool MouseInDrawingSpace(TapPoint& at);
  void UpdatePointer(bool pumped);
  void ShowCursor(bool show);
  void WatchConnection();
  bool NeedsPump();
  static bool PolledDevicesAttached();
  void PlayThroughOutput();
  void StopAudio();
  void PlaySilentAudio();
  static void StopAudioAtExit();
  static WindowFace* soundingFace;

  FrameCounters counters;
  WindowDisplay display;
  WindowPresenter presenter{counters};
  SDL_Window* window = nullptr;      // the display's
  SDL_Renderer* renderer = nullptr;  // the window's, for the mouse's mapping
  std::unique_ptr<SdlAudioOut> audioOut;
  SdlInput input;
  // The program set up its sound; without an output (no device could be
  // opened) the face plays the DMA itself, in real time.
  bool audioSetUp = false;
  DmaClock silentClock;
  Clock::time_point start;
  DisplayWaitClock pacerClock;
  FramePacer pacer{pacerClock};
  bool shownSincePump = true;  // SDL read the connection when it presented
  int eventsLastPump = 0;
  int unpumpedFrames = 0;
  bool polledDevices = false;  // SDL polled a device at the last pump
  TapPoint mouse{0, 0};        // in drawing space, as last asked of SDL
  bool mouseInside = false;    // the mouse over the drawing space then
  bool mouseKnown = false;
  TapPoint keptHand{0, 0};   // full screen switched; the mouse goes back here
  int keptHandFrames = 0;    // frames the hand still waits there
  long clicksSeen = 0;       // of input's clicks
  bool keptHandPut = false;  // the mouse was put there in the new size
  SDL_Rect keptWindow{0, 0, 0, 0};  // the mouse in it, and its size, before
  int cursorShown = -1;  // SDL_ShowCursor's state as last set; -1 unknown
};

// Picks the window face, titled title, before the program starts, and
// returns it; null (with the reason in error, see Open) when the window
// cannot be opened.
WindowFace* UseWindowFace(const std::string& title, std::string& error);

}  // namespace platform
