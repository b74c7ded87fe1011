// The seam between the sprite kit and the console services on one side and
// whatever shows the pictures on the other: a desktop window, a browser
// page or the headless virtual console, each a face of its own deriving
// from Face.
//
// A face is a presenter and a clock over the console's state (ConsoleState,
// which every face shares and the face owns): it owns the SDL renderer
// every draw goes through, shows the canvas, decides what a retrace means
// (a real wait or one tick of a virtual clock) and takes its input in at
// each retrace. The frame cycle around those (counting the retrace, the idle
// handler, forgetting the frame's draw records) is written once, here, and
// no face does any of it. It deliberately knows nothing of sprites (the kit
// hands it finished draws and asks it to show the canvas) and nothing of
// the program that runs on it.
#pragma once

#include <SDL.h>

#include "ConsoleState.h"
#include "SpriteKit.h"

namespace wsp {
class ImageData;
}

namespace platform {

// One draw as it reaches the canvas: which part of which picture goes
// where, turned and faded how. A decoded picture never changes (the kit has
// no call that writes into one, and a loaded Image refuses a second load),
// and its serial number is never given to another, so two frames made of
// equal draws over the same background are the same picture.
struct CanvasDraw {
  const wsp::ImageData* picture;  // null: shows nothing, but starts the frame
  u64 pictureSerial;
  SDL_Rect part;     // in picture pixels
  SDL_FRect target;  // in drawing-space pixels
  f32 rotation;
  u8 alpha;
  bool straightCopy;  // opaque and upright: copied, not blended
  bool coversAll;     // a straight copy over the whole drawing space
};
bool operator==(const CanvasDraw& a, const CanvasDraw& b);

class Face {
 public:
  Face();
  virtual ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  // The renderer whose current target is the 640 x 480 drawing space; used
  // by the kit for every draw and by the face's own frame start.
  virtual SDL_Renderer* Renderer() = 0;

  // The program has set up video (right after it seeded the C generator).
  virtual void OnInitVideo() {}

  // Puts a draw of the frame being made on the canvas; called by
  // Sprite::Draw. A face may keep the frame's draws and render them all at
  // its Present instead, as long as the picture shown is the same.
  virtual void Draw(const CanvasDraw& draw) { RenderDraw(draw); }

  // Finishes the frame (StartFrameIfNeeded, for a frame without draws) and
  // shows the canvas; called by Flush after the frame is drawn.
  virtual void Present() = 0;

  // One retrace of the frame cycle, for Flush (flushed) and for
  // VIDEO_WaitVSync: counts it, runs the shell's idle handler at the first
  // idle one, has the face wait for it, and forgets the frame's draw
  // records, which every observer has seen by then.
  void PassRetrace(bool flushed);

  // The time base, read through gettime() by the frame timer and the world.
  virtual u64 Ticks() = 0;

  // Clears the canvas to the background once per frame, at the first draw
  // or at the Flush of a frame without draws, so that the canvas keeps the
  // shown picture until the program starts drawing the next one. A first
  // draw that covers every pixel opaquely (a full-screen picture) makes
  // the clear pointless, and it is skipped.
  // StartFrameIfNeeded is called by RenderDraw before it draws and by
  // Present before it shows; EndFrame by Flush once the frame is shown.
  void StartFrameIfNeeded(bool firstDrawCoversAll = false);
  void EndFrame();

  void SetBackground(wsp::GXColor bg) { background = bg; }

  // What every face shares.
  ConsoleState& State() { return state; }
  const ConsoleState& State() const { return state; }

  // Audio output set up by the program; a face with a sound device opens
  // it.
  virtual void OnAudioInit() {}

  // Finishes what the run writes beyond the pictures it shows: the
  // recording here, a face's own files in its override. False when any of
  // them could not be written completely, each named on standard error.
  // Called by the exit handler below, whichever way the run ends.
  virtual bool FinishOutputs();

  // Registers, once, the exit handler that finishes the installed face's
  // outputs and ends the process with kOutputLostStatus when one was lost
  // (exit() may not be called again from an exit handler). Called by whoever
  // gives the face an output to write, before the program runs, so that the
  // handler comes after the program's own exit handlers.
  static void FinishOutputsAtExit();

  static constexpr int kWidth = ConsoleState::kWidth;
  static constexpr int kHeight = ConsoleState::kHeight;

 protected:
  // Waits for the next retrace and takes in what came meanwhile; the frame's
  // draw records are still there to be seen. flushed is false for
  // VIDEO_WaitVSync.
  virtual void Retrace(bool flushed) = 0;
  // The canvas still shows the latest Flush and is about to be drawn over.
  virtual void BeforeCanvasChanges() {}
  // Renders one draw onto the canvas, starting the frame first.
  void RenderDraw(const CanvasDraw& draw);
  // Back to the state of a console just switched on.
  void ResetCommonState();

  wsp::GXColor background{0, 0, 0, 255};

 private:
  ConsoleState state;
  bool frameStarted = false;
};

// The status of a run that lost an output, whatever status it was ending
// with.
constexpr int kOutputLostStatus = 3;

// The face in use. When nobody chose one, the first call calls
// ChooseDefaultFace.
Face& CurrentFace();

// Installs a face when the layer is used before anybody chose one; it must
// install one. Defined once in every program by the default choice it
// links: the headless default (HeadlessDefault.cpp) picks the headless face
// with default options, which is what unit tests want.
void ChooseDefaultFace();

// Installs a face; the previous one, if any, is destroyed.
void InstallFace(Face* face);

}  // namespace platform
