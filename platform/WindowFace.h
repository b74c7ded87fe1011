// The desktop face: a resizable SDL window, titled as the shell asks,
// showing the 640 x 480 drawing space scaled to fit and letterboxed, the
// mouse as the remote's pointer and buttons, and an SDL sound device.
//
// A typed key that the shell's typed-key map knows points at the map's
// point and taps A, one key per controller scan, so the program sees a
// click and never learns of keyboards; the real cursor is moved there too,
// so the hand shows it. Which keys mean which points is not decided here.
//
// Frames are drawn into a canvas texture, so the last picture can be shown
// again while the program idles (the failure screen) and after the window
// was covered or resized. The retrace is vsync where the display honours it
// and a sleep to the next 60th of a second otherwise, judged frame by frame,
// so the loop never spins. OpenGL rasterised on the CPU is passed over for
// SDL's software renderer. It deliberately reads no joystick and keeps no settings.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "Face.h"
#include "SdlAudioOut.h"
#include "SdlKeyboard.h"

namespace platform {

class WindowFace : public Face {
 public:
  explicit WindowFace(std::string title);
  ~WindowFace() override;

  // Opens the window; false with the reason on standard error.
  bool Open();

  SDL_Renderer* Renderer() override { return renderer; }
  void Present() override;
  void Retrace(bool flushed) override;
  u64 Ticks() override;
  void OnAudioInit() override;

 private:
  using Clock = std::chrono::steady_clock;

  bool CreateWindow();
  bool CreateRenderer();
  static bool OpenGlRunsOnTheCpu();
  void HandleEvents();
  void EnterTypedKey();
  void WarpMouseTo(TapPoint point);
  void UpdatePointer();
  void PlaySilentAudio();
  void WaitForNextFrame();

  std::string title;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* canvas = nullptr;
  std::unique_ptr<SdlAudioOut> audioOut;
  SdlKeyboard keyboard;
  bool silent = false;
  u64 silentFramesPlayed = 0;
  Clock::time_point start;
  Clock::time_point silentStart;
  Clock::time_point nextFrame;  // when the current frame is due to end
  TapPoint typedPointer{0, 0};
  int typedPointerFrames = 0;  // frames the typed key still holds the pointer
};

// Picks the window face, titled title, before the program starts; false
// (with the reason on standard error) when the window cannot be opened.
bool UseWindowFace(const std::string& title);

}  // namespace platform
