// The browser face: the program on a web page, built with Emscripten. The
// page's canvas shows the 640 x 480 drawing space (the page scales it), the
// mouse or a finger is the remote's pointer, the primary button or a tap is
// A, the keyboard's typed keys and remote buttons mean what they mean in
// the desktop window (the entry installs the same map and key handling
// the desktop shell gives the window), and the mixer
// plays through SDL's Web Audio output (heard from the user's first gesture
// on, as browsers allow; its audio context suspended while the mixer plays
// silence, see SdlAudioOut).
//
// Frames are drawn as the headless console draws them (the kit's own
// blend, SDL's software renderer for the rest) into a surface of its
// layout, so the page shows the very pixels a headless run shows, and their
// changed rectangle is copied to the page's canvas at each Flush that changed
// them. The program's frame loop never returns; the retrace hands the page back
// to the browser (Asyncify unwinds and rewinds the program's stack) until its
// next animation frame after a frame that painted, at most 60 times a second on
// faster displays, and until the next 60th of a second on a timer after one
// that did not, which costs the browser no rendering of its own. Each frame is
// reported to the page, which shows how long its work took. It deliberately has
// no OpenGL, loads no libraries at run time and keeps no settings; what the
// page says on HOME or on a failure is the page's own.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "Face.h"
#include "SdlAudioOut.h"
#include "SdlInput.h"
#include "ShownCanvas.h"

namespace platform {

class BrowserFace : public Face {
 public:
  // title names the page's SDL window.
  explicit BrowserFace(std::string title);
  ~BrowserFace() override;

  // Takes over the page's canvas; false with the reason on standard error.
  bool Open();

  // What the entry adds to the page's events. Called by the entry once,
  // before the program starts; hooks must outlive the face.
  void SetHooks(FaceHooks* hooks) { input.SetHooks(hooks); }

  SDL_Renderer* Renderer() override { return renderer; }
  void Present() override;
  void Retrace(bool flushed) override;
  u64 Ticks() override;
  void OnAudioInit() override;

 private:
  void PlayAudio();
  void WaitForRetrace();
  void UpdatePointer();

  std::string title;
  SDL_Window* window = nullptr;
  SDL_Surface* canvas = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<u32> shown;   // the canvas in the page's byte order
  ShownCanvas shownCanvas;  // what changed since the last frame painted
  std::unique_ptr<SdlAudioOut> audioOut;
  bool audioWanted = false;  // the program set up its sound
  SdlInput input;
  double frameStart = 0;   // when the current frame's work began, in ms
  double lastFrameAt = 0;  // the animation frame the current frame started at
  long flushes = 0;        // frames flushed so far
  long painted = 0;        // of which changed the canvas
  bool paintedThisFrame = false;
};

// Picks the browser face before the program starts and returns it; null
// (with the reason on standard error) when the page's canvas cannot be used.
BrowserFace* UseBrowserFace(const std::string& title);

}  // namespace platform
