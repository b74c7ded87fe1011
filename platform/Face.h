// The seam between the sprite kit and the console services on one side and
// whatever shows the pictures on the other: a desktop window, a browser
// page or the headless virtual console, each a face of its own deriving
// from Face.
//
// A face is a presenter and a clock over the console's state (ConsoleState,
// which every face shares and the face owns): it owns the canvas the kit
// draws on and the SDL renderer for the draws the kit leaves to SDL, shows
// the canvas, decides what a retrace means (a real wait or one tick of a
// virtual clock) and takes its input in at each retrace. The frame cycle around
// those (rendering the frame's draws, or nothing when they are those of the
// frame on screen, counting the retrace, the idle handler, forgetting the
// frame's draw records) is written once, here, and no face does any of it. It
// deliberately knows nothing of sprites (the kit hands it finished draws and
// asks it to show the canvas) and nothing of the program that runs on it.
#pragma once

#include <SDL.h>

#include <memory>

#include "CanvasBlend.h"
#include "CanvasFrames.h"
#include "ConsoleState.h"
#include "SpriteKit.h"

namespace wsp {
class ImageData;
}

namespace platform {

class Face {
 public:
  Face();
  virtual ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  // The renderer whose current target is the 640 x 480 drawing space; used
  // by the kit for the draws it does not do itself, and by default for the
  // frame's clear.
  virtual SDL_Renderer* Renderer() = 0;

  // The canvas the kit may write itself (KitCanvas's promise), with every
  // draw asked of the renderer already on it; null where there is none. By
  // default the one named for the face's renderer.
  virtual const CanvasBlend::Canvas* Canvas();

  // The program has set up video (right after it seeded the C generator).
  virtual void OnInitVideo() {}

  // Takes a draw of the frame being made; called by Sprite::Draw. The
  // frame's draws are rendered together at its Flush, unless they are
  // those of the frame the canvas holds.
  void Draw(const CanvasDraw& draw) { frames.Add(draw); }

  // Finishes the frame being made, for Flush: renders its draws over the
  // background and has the face present the canvas; a frame drawn exactly
  // as the one on screen is neither rendered nor presented, as the canvas
  // and whatever shows it still hold it.
  void FinishFrame();

  // One retrace of the frame cycle, for Flush (flushed) and for
  // VIDEO_WaitVSync: counts it, runs the shell's idle handler at the first
  // idle one, has the face wait for it, and forgets the frame's draw
  // records, which every observer has seen by then.
  void PassRetrace(bool flushed);

  // The time base, read through gettime() by the frame timer and the world.
  virtual u64 Ticks() = 0;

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

  // Held weakly by what keeps things made on this face's renderer (a
  // picture's textures): expired, it says the face and its renderer are
  // gone, and SDL freed all it made for them. While anybody holds it
  // weakly its owner stays allocated, so no other face's token shares it.
  const std::shared_ptr<const int>& Alive() const { return alive; }

  static constexpr int kWidth = ConsoleState::kWidth;
  static constexpr int kHeight = ConsoleState::kHeight;

 protected:
  // Shows the canvas, which holds a new picture; called by FinishFrame
  // only when the frame differs from the one presented last.
  virtual void Present() = 0;
  // For Present: the part of the canvas outside which no pixel differs
  // from the frame presented last (CanvasFrames::ChangedBound).
  const SDL_Rect& ChangedBound() const { return changedBound; }
  // Waits for the next retrace and takes in what came meanwhile; the frame's
  // draw records are still there to be seen. flushed is false for
  // VIDEO_WaitVSync.
  virtual void Retrace(bool flushed) = 0;
  // The canvas still shows the latest Flush and is about to be drawn over.
  virtual void BeforeCanvasChanges() {}
  // Clears the canvas to colour; through the renderer by default.
  virtual void ClearCanvas(wsp::GXColor colour);
  // Back to the state of a console just switched on, the canvas cleared to
  // black by the face.
  void ResetCommonState();

  wsp::GXColor background{0, 0, 0, 255};

 private:
  // Clears the canvas to the background once per frame, at the first draw
  // or, for a frame without draws, before it is presented. A first draw
  // that covers every pixel opaquely (a full-screen picture) makes the
  // clear pointless, and it is skipped.
  void StartFrameIfNeeded(bool firstDrawCoversAll = false);
  void RenderDraw(const CanvasDraw& draw);

  ConsoleState state;
  CanvasFrames frames;
  const std::shared_ptr<const int> alive = std::make_shared<const int>(0);
  SDL_Rect changedBound{0, 0, kWidth, kHeight};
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
