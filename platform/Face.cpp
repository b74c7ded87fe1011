#include "Face.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ImageData.h"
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
  SDL_Renderer* renderer = Renderer();
  SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b,
                         background.a);
  SDL_RenderClear(renderer);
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
