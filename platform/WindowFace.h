// The desktop face: a resizable SDL window, titled as the shell asks,
// showing the 640 x 480 drawing space scaled to fit and letterboxed, the
// mouse as the remote's pointer and buttons, and an SDL sound device.
//
// A typed key that the shell's typed-key map knows points at the map's
// point and taps A, one key per controller scan, so the program sees a
// click and never learns of keyboards; the real cursor is moved there too,
// so the hand shows it. Which keys mean which points is not decided here.
//
// Frames are drawn onto a canvas surface, so the last picture can be shown
// again while the program idles (the failure screen) and after the window
// was covered or resized. The retrace is vsync where the display honours it
// and a sleep to the next 60th of a second otherwise, judged frame by frame,
// so the loop never spins. A frame drawn as the one on screen is not drawn
// again. The window is drawn by SDL's software renderer and loads no
// OpenGL. It deliberately reads no joystick and keeps no settings.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CanvasScaler.h"
#include "Face.h"
#include "SdlAudioOut.h"

namespace platform {

class WindowFace : public Face {
 public:
  explicit WindowFace(std::string title);
  ~WindowFace() override;

  // Opens the window; false with the reason on standard error.
  bool Open();

  SDL_Renderer* Renderer() override { return canvasRenderer; }
  void Draw(const CanvasDraw& draw) override;
  void Present() override;
  void Retrace(bool flushed) override;
  u64 Ticks() override;
  void OnAudioInit() override;

 private:
  using Clock = std::chrono::steady_clock;

  bool CreateWindow();
  bool CreateRenderer();
  bool CreateCanvas();
  static int WatchWindow(void* self, SDL_Event* event);
  void ShowCanvas();
  static SDL_Rect Letterbox(int width, int height);
  CanvasScaler::Part ChangedSinceShown();
  void HandleEvents();
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleText(const char* text);
  void EnterTypedKey();
  void WarpMouseTo(TapPoint point);
  void UpdatePointer();
  void PlaySilentAudio();
  void WaitForNextFrame();

  std::string title;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // the window's
  SDL_Surface* canvasSurface = nullptr;
  SDL_Renderer* canvasRenderer = nullptr;  // what the kit draws with
  SDL_Texture* screen = nullptr;  // the canvas scaled to the window
  int screenWidth = 0;
  int screenHeight = 0;
  CanvasScaler scaler;
  std::vector<u8> lastCanvas;  // the canvas as last shown, for what changed
  bool keepsWindowPixels = false;  // the renderer keeps them between presents
  bool windowStale = true;         // the window needs all its pixels again
  std::vector<CanvasDraw> drawn;   // the frame being made, not yet rendered
  std::vector<CanvasDraw> shown;   // the frame the canvas holds
  wsp::GXColor shownBackground{0, 0, 0, 0};
  bool canvasHoldsShown = false;
  std::unique_ptr<SdlAudioOut> audioOut;
  bool silent = false;
  u64 silentFramesPlayed = 0;
  Clock::time_point start;
  Clock::time_point silentStart;
  Clock::time_point nextFrame;  // when the current frame is due to end
  bool textFromRepeat = false;  // the latest key down was SDL's auto-repeat
  TapPoint typedPointer{0, 0};
  int typedPointerFrames = 0;  // frames the typed key still holds the pointer
};

// Picks the window face, titled title, before the program starts; false
// (with the reason on standard error) when the window cannot be opened.
bool UseWindowFace(const std::string& title);

}  // namespace platform
