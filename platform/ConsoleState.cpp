/*
 * Keeps the console's shared state between the faces that fill it and the services that read it.
 * Recorded scans are stamped with the retrace count current at the call, so a scan must be taken
 * in before it is recorded. Typed and pasted taps share one queue, which is emptied from the
 * front.
 */
#include "ConsoleState.h"

namespace platform {

ConsoleState::ConsoleState() = default;

ConsoleState::~ConsoleState() { FinishRecording(); }

bool ConsoleState::FinishRecording() {
  // With no recorder there is nothing to fail, so this reports success.
  return !recorder || recorder->Finish(retraces);
}

void ConsoleState::Reset() {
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

void ConsoleState::NoteIdle() {
  if (idleNoted) return;
  // Set before the handler runs, so a handler that itself leads back here returns at once.
  idleNoted = true;
  if (idleHandler) idleHandler();
}

void ConsoleState::SetPointer(bool on, f32 x, f32 y) {
  pointerOn = on;
  pointerX = x;
  pointerY = y;
}

void ConsoleState::SetPointerResolution(u32 width, u32 height) {
  // A zero in either dimension leaves both earlier values in force.
  if (width == 0 || height == 0) return;
  resX = width;
  resY = height;
}

void ConsoleState::SetRecorder(std::unique_ptr<ScanRecorder> newRecorder) {
  recorder = std::move(newRecorder);
}

void ConsoleState::RecordRemoteScan() {
  if (!recorder) return;
  const ControllerState& remote = remotes[0];
  recorder->Remote(retraces, {remoteConnected, pointerOn, pointerX, pointerY,
                              remote.Down(), remote.Held()});
}

void ConsoleState::RecordPadScan() {
  if (recorder) recorder->Pad(retraces, pad.Down(), pad.Held());
}

void ConsoleState::RecordSeed(unsigned seed) {
  if (recorder) recorder->Seed(seed);
}

bool ConsoleState::PointOfCharacter(std::string_view character,
                                    TapPoint& point) const {
  return typedKeyMap.character && typedKeyMap.character(character, point);
}

bool ConsoleState::PointOfKey(SDL_Keycode key, TapPoint& point) const {
  return typedKeyMap.key && typedKeyMap.key(key, point);
}

void ConsoleState::QueueTypedTap(TapPoint point) {
  // Pasted taps count too: while 64 or more wait, a typed key is dropped.
  if (typedTaps.size() < kMaxTypedTaps) typedTaps.push_back(point);
}

size_t ConsoleState::QueuePastedTaps(const std::vector<TapPoint>& taps) {
  // QueueTypedTapFirst can push the queue past the limit, where a bare unsigned subtraction would
  // wrap to a huge room. With 990 waiting, a paste of 30 queues its first 10.
  size_t room =
      kMaxPastedTaps > typedTaps.size() ? kMaxPastedTaps - typedTaps.size() : 0;
  size_t queued = taps.size() < room ? taps.size() : room;
  typedTaps.insert(typedTaps.end(), taps.begin(), taps.begin() + queued);
  return queued;
}

bool ConsoleState::TakeTypedTap(TapPoint& point) {
  if (typedTaps.empty() || Remote(0).PressPending()) return false;
  point = typedTaps.front();
  typedTaps.pop_front();
  return true;
}

bool ConsoleState::PeekTypedTap(TapPoint& point) const {
  if (typedTaps.empty()) return false;
  point = typedTaps.front();
  return true;
}

}  // namespace platform
