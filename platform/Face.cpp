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

void Face::StartFrameIfNeeded(bool firstDrawCoversAll) {
  if (frameStarted) return;
  frameStarted = true;
  BeforeCanvasChanges();
  if (firstDrawCoversAll) return;
  ClearCanvas(background);
}

void Face::ClearCanvas(wsp::GXColor colour) {
  SDL_Renderer* renderer = Renderer();
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderClear(renderer);
}

// SDL may still hold draws (the frame's clear among them) in its queue.
const CanvasBlend::Canvas* Face::Canvas() {
  SDL_Renderer* renderer = Renderer();
  const CanvasBlend::Canvas* canvas = KitCanvas::Of(renderer);
  if (canvas) SDL_RenderFlush(renderer);
  return canvas;
}

// The shown picture is the rendering of its draws over its background
// alone (a frame starts with a clear or with an opaque cover of the whole
// canvas), so equal draws over an equal background give the canvas it
// already holds.
void Face::FinishFrame() {
  if (frames.SameAsShown(background)) {
    frames.Drop();
    return;
  }
  changedBound = frames.ChangedBound(background, kWidth, kHeight);
  for (const CanvasDraw& draw : frames.Making()) RenderDraw(draw);
  StartFrameIfNeeded();
  frames.Shown(background);
  Present();
  frameStarted = false;
}

void Face::RenderDraw(const CanvasDraw& draw) {
  if (!draw.picture) {
    StartFrameIfNeeded();
    return;
  }
  StartFrameIfNeeded(draw.coversAll &&
                     draw.picture->CanDraw(*this, draw.alpha));
  draw.picture->Draw(*this, draw.part, draw.target, draw.rotation, draw.alpha,
                     draw.straightCopy);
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
