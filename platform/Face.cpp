#include "Face.h"

#include <memory>

#include "ImageData.h"

namespace platform {
namespace {

// The one console the program runs on.
std::unique_ptr<Face>& Installed() {
  static std::unique_ptr<Face> face;
  return face;
}

}  // namespace

Face::Face()
    : background{0, 0, 0, 255},
      frameStarted(false),
      videoInitialised(false),
      remoteConnected(true),
      scans(0),
      pointerOn(false),
      pointerX(0),
      pointerY(0),
      resX(kWidth),
      resY(kHeight),
      remoteData{} {}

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
  return a.pictureSerial == b.pictureSerial && SDL_RectEquals(&a.part, &b.part) &&
         a.target.x == b.target.x && a.target.y == b.target.y &&
         a.target.w == b.target.w && a.target.h == b.target.h &&
         a.rotation == b.rotation && a.alpha == b.alpha &&
         a.straightCopy == b.straightCopy && a.coversAll == b.coversAll;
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
  pointerOn = false;
  pointerX = pointerY = 0;
  resX = kWidth;
  resY = kHeight;
  for (WPADData& data : remoteData) data = WPADData{};
  typedTaps.clear();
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

bool Face::PointOfCharacter(char character, TapPoint& point) const {
  return typedKeyMap.character && typedKeyMap.character(character, point);
}

bool Face::PointOfKey(SDL_Keycode key, TapPoint& point) const {
  return typedKeyMap.key && typedKeyMap.key(key, point);
}

void Face::QueueTypedTap(TapPoint point) {
  if (typedTaps.size() < kMaxTypedTaps) typedTaps.push_back(point);
}

bool Face::TakeTypedTap(TapPoint& point) {
  if (typedTaps.empty()) return false;
  point = typedTaps.front();
  typedTaps.pop_front();
  return true;
}

Face& CurrentFace() {
  if (!Installed()) ChooseDefaultFace();
  return *Installed();
}

void InstallFace(Face* face) { Installed().reset(face); }

}  // namespace platform
