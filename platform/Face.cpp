#include "Face.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ImageData.h"
#include "KitCanvas.h"
#include "StopSignal.h"

namespace platform {
namespace {

// The one console the program runs on.
std::unique_ptr<Face>& Installed() {
  static std::unique_ptr<Face> face;
  return face;
}

void FinishInstalledOutputs() {
  Face* face = Installed().get();
  if (!face || face->FinishOutputs()) return;
  std::fflush(nullptr);
  _exit(kOutputLostStatus);
}

}  // namespace

void Face::FinishOutputsAtExit() {
  static bool registered = false;
  if (!registered) registered = std::atexit(FinishInstalledOutputs) == 0;
}

bool Face::FinishOutputs() { return state.FinishRecording(); }

Face::Face() = default;
Face::~Face() = default;

// SDL's clear ignores the clip; a fill of the clip, not blended, puts the
// same colour there.
void Face::StartFrameIfNeeded(bool firstDrawCoversAll) {
  if (frameStarted) return;
  frameStarted = true;
  BeforeCanvasChanges();
  if (firstDrawCoversAll) return;
  SDL_Renderer* renderer = Renderer();
  SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b,
                         background.a);
  if (clipped) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, nullptr);
  } else {
    SDL_RenderClear(renderer);
  }
}

// The shown picture is the rendering of its draws over its background
// alone (a frame starts with a clear or with an opaque cover of the whole
// canvas), so equal draws over an equal background give the canvas it
// already holds; and outside the changed draws' bound a new frame's pixels
// are those of the one shown, so it is rendered only within that bound.
void Face::FinishFrame() {
  if (frames.SameAsShown(background)) {
    frames.Drop();
    return;
  }
  changedBound = frames.ChangedBound(background, kWidth, kHeight);
  ClipCanvas(true);
  for (const CanvasDraw& draw : frames.Making()) RenderDraw(draw);
  StartFrameIfNeeded();
  ClipCanvas(false);
  frames.Shown(background);
  Present();
  frameStarted = false;
}

// A spiral's frame changes about an eighth of a canvas that the keypad's
// picture covers whole: copying and blending only there saves most of the
// frame. The kit's own draws clip to its canvas's clip (KitCanvas), SDL's
// to the renderer's, so both are set. Where SDL scales a draw itself, a
// clip moves its samples (SDL fits the clipped source to the clipped
// target anew), so a frame with a zoomed draw is rendered whole; so is one
// whose bound is the whole canvas, or empty (SDL would take that as no
// clip).
void Face::ClipCanvas(bool on) {
  const SDL_Rect& bound = changedBound;
  bool clips =
      on && bound.w > 0 && bound.h > 0 &&
      (bound.x > 0 || bound.y > 0 || bound.w < kWidth || bound.h < kHeight);
  if (clips) {
    for (const CanvasDraw& draw : frames.Making()) {
      if (draw.target.w != static_cast<f32>(draw.part.w) ||
          draw.target.h != static_cast<f32>(draw.part.h)) {
        clips = false;
        break;
      }
    }
  }
  if (!clips && !clipped) return;
  SDL_Renderer* renderer = Renderer();
  SDL_Surface* canvas = KitCanvas::Of(renderer);
  if (canvas) SDL_RenderFlush(renderer);
  SDL_RenderSetClipRect(renderer, clips ? &bound : nullptr);
  if (canvas) SDL_SetClipRect(canvas, clips ? &bound : nullptr);
  clipped = clips;
}

void Face::RenderDraw(const CanvasDraw& draw) {
  if (!draw.picture) {
    StartFrameIfNeeded();
    return;
  }
  SDL_Renderer* renderer = Renderer();
  StartFrameIfNeeded(draw.coversAll &&
                     draw.picture->CanDraw(renderer, draw.alpha));
  draw.picture->Draw(renderer, draw.part, draw.target, draw.rotation,
                     draw.alpha, draw.straightCopy);
}

void Face::ResetCommonState() {
  background = {0, 0, 0, 255};
  frameStarted = false;
  frames.Forget();
  state.Reset();
}

// Whatever a face does with the frame's draw records, it does in its
// Retrace; nothing reads them afterwards, and records kept beyond their
// frame would pile up for as long as the program runs. A run asked to stop
// ends here, after the face's retrace, so that it ends on a whole frame,
// its outputs written, as at its frame limit.
void Face::PassRetrace(bool flushed) {
  state.CountRetrace();
  if (!flushed) state.NoteIdle();
  Retrace(flushed);
  state.ForgetDraws();
  StopSignal::Poll();
}

Face& CurrentFace() {
  if (!Installed()) ChooseDefaultFace();
  return *Installed();
}

void InstallFace(Face* face) { Installed().reset(face); }

}  // namespace platform
