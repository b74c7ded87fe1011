#include "HeadlessConsole.h"

#include <memory>

#include "HeadlessFace.h"

namespace platform {
namespace {

// The headless face once UseHeadlessFace made and installed it; null while
// the program runs in another face. A run chooses its face once, so from
// then on this is the installed face; a test that installs another face
// destroys it, which its Alive token, held here, tells.
HeadlessFace* chosen = nullptr;
std::weak_ptr<const int> chosenAlive;

HeadlessFace* Living() { return chosenAlive.expired() ? nullptr : chosen; }

// The headless face after the default choice had its chance, as the
// functions that used to pick the face on first use still do.
HeadlessFace* Chosen() {
  CurrentFace();
  return Living();
}

}  // namespace

bool UseHeadlessFace(const HeadlessOptions& options) {
  if (!Living()) {
    chosen = new HeadlessFace;
    chosenAlive = chosen->Alive();
    InstallFace(chosen);
    Face::FinishOutputsAtExit();
  }
  return chosen->Start(options);
}

namespace headless {

long FrameNumber() { return Living() ? chosen->FrameNumber() : 0; }

const std::vector<DrawRecord>& PendingDraws() {
  return CurrentFace().State().PendingDraws();
}

const std::vector<u8>& ShownPixels() {
  static const std::vector<u8> none;
  HeadlessFace* face = Chosen();
  return face ? face->ShownPixels() : none;
}

bool SaveShownPixels(const std::string& path) {
  HeadlessFace* face = Chosen();
  return face && face->SaveShownPixels(path);
}

void SetPointer(f32 x, f32 y) { CurrentFace().State().SetPointer(true, x, y); }
void SetPointerOff() { CurrentFace().State().SetPointer(false, 0, 0); }
void SetRemoteConnected(bool connected) {
  CurrentFace().State().SetRemoteConnected(connected);
}
void PressRemote(u32 mask) { CurrentFace().State().Remote(0).Press(mask); }
void ReleaseRemote(u32 mask) { CurrentFace().State().Remote(0).Release(mask); }
void TapRemote(u32 mask) { CurrentFace().State().Remote(0).Tap(mask); }
void PressPad(u16 mask) { CurrentFace().State().Pad().Press(mask); }
void ReleasePad(u16 mask) { CurrentFace().State().Pad().Release(mask); }
void TapPad(u16 mask) { CurrentFace().State().Pad().Tap(mask); }

long ScanCount() { return CurrentFace().State().Scans(); }

void CompleteDMABlock() {
  if (HeadlessFace* face = Chosen()) face->CompleteDMABlock();
}

const std::vector<u32>& PlayedAudio() {
  static const std::vector<u32> none;
  HeadlessFace* face = Chosen();
  return face ? face->PlayedAudio() : none;
}

bool IsDMARunning() { return CurrentFace().State().Audio().Running(); }

void SetFrameObserver(
    std::function<void(long frame, const std::vector<DrawRecord>& draws)>
        observer) {
  if (HeadlessFace* face = Chosen()) face->SetObserver(std::move(observer));
}

}  // namespace headless
}  // namespace platform
