#include "Face.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ImageData.h"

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

bool Face::FinishOutputs() { return !recorder || recorder->Finish(retraces); }

Face::Face()
    : background{0, 0, 0, 255},
      frameStarted(false),
      videoInitialised(false),
      remoteConnected(true),
      scans(0),
      retraces(0),
      pointerOn(false),
      pointerX(0),
      pointerY(0),
      resX(kWidth),
      resY(kHeight),
      remoteData{} {}

Face::~Face() {
  if (recorder) recorder->Finish(retraces);
}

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

void Face::EndFrame() { frameStarted = false; }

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

bool operator==(const CanvasDraw& a, const CanvasDraw& b) {
  return a.pictureSerial == b.pictureSerial &&
         SDL_RectEquals(&a.part, &b.part) && a.target.x == b.target.x &&
         a.target.y == b.target.y && a.target.w == b.target.w &&
         a.target.h == b.target.h && a.rotation == b.rotation &&
         a.alpha == b.alpha && a.straightCopy == b.straightCopy &&
         a.coversAll == b.coversAll;
}

void Face::ResetCommonState() {
  background = {0, 0, 0, 255};
  frameStarted = false;
  videoInitialised = false;
  pendingDraws.clear();
  for (ControllerState& remote : remotes) remote.ReleaseAll();
  pad.ReleaseAll();
  remoteConnected = true;
  audio.Reset();
  scans = 0;
  retraces = 0;
  pointerOn = false;
  pointerX = pointerY = 0;
  resX = kWidth;
  resY = kHeight;
  for (WPADData& data : remoteData) data = WPADData{};
  typedTaps.clear();
  idleNoted = false;
}

void Face::NoteIdle() {
  if (idleNoted) return;
  idleNoted = true;
  if (idleHandler) idleHandler();
}

void Face::SetPointer(bool on, f32 x, f32 y) {
  pointerOn = on;
  pointerX = x;
  pointerY = y;
}

void Face::SetPointerResolution(u32 width, u32 height) {
  if (width == 0 || height == 0) return;
  resX = width;
  resY = height;
}

void Face::SetRecorder(std::unique_ptr<ScanRecorder> newRecorder) {
  recorder = std::move(newRecorder);
  if (recorder) FinishOutputsAtExit();
}

void Face::RecordRemoteScan() {
  if (!recorder) return;
  const ControllerState& remote = remotes[0];
  recorder->Remote(retraces, {remoteConnected, pointerOn, pointerX, pointerY,
                              remote.Down(), remote.Held()});
}

void Face::RecordPadScan() {
  if (recorder) recorder->Pad(retraces, pad.Down(), pad.Held());
}

void Face::RecordSeed(unsigned seed) {
  if (recorder) recorder->Seed(seed);
}

bool Face::PointOfCharacter(std::string_view character, TapPoint& point) const {
  return typedKeyMap.character && typedKeyMap.character(character, point);
}

bool Face::PointOfKey(SDL_Keycode key, TapPoint& point) const {
  return typedKeyMap.key && typedKeyMap.key(key, point);
}

void Face::QueueTypedTap(TapPoint point) {
  if (typedTaps.size() < kMaxTypedTaps) typedTaps.push_back(point);
}

size_t Face::QueuePastedTaps(const std::vector<TapPoint>& taps) {
  size_t room =
      kMaxPastedTaps > typedTaps.size() ? kMaxPastedTaps - typedTaps.size() : 0;
  size_t queued = taps.size() < room ? taps.size() : room;
  typedTaps.insert(typedTaps.end(), taps.begin(), taps.begin() + queued);
  return queued;
}

bool Face::TakeTypedTap(TapPoint& point) {
  if (typedTaps.empty()) return false;
  point = typedTaps.front();
  typedTaps.pop_front();
  return true;
}

bool Face::PeekTypedTap(TapPoint& point) const {
  if (typedTaps.empty()) return false;
  point = typedTaps.front();
  return true;
}

Face& CurrentFace() {
  if (!Installed()) ChooseDefaultFace();
  return *Installed();
}

void InstallFace(Face* face) { Installed().reset(face); }

}  // namespace platform
