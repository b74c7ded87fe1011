// The console as the program sees it, whichever face shows it: the remote
// and pad controllers, the infrared pointer, the audio DMA, the retrace and
// scan counters, the session recorder, the queue of typed keys and the
// draw records of the frame being made. One object holds it, so that every
// face shares the same state and a face is only a presenter and a clock
// over it.
//
// It deliberately knows nothing of how pictures are shown, how time passes
// or where input comes from: the faces fill it, the console services read
// it. What a typed key means is the shell's map, given to it once.
#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "AudioDma.h"
#include "Console.h"
#include "ControllerState.h"
#include "ScanRecorder.h"

namespace platform {

// One draw of a sprite, as the trace records it.
struct DrawRecord {
  // The picture's asset name, or "WxH" without one. It points into the
  // picture, so a record is only good while its picture lives.
  std::string_view image;
  u32 frame;  // sheet frame drawn
  f32 x;      // position as given (with the Draw offsets added)
  f32 y;
  bool refPixel;  // true: x, y is the frame centre; false: top-left
  f32 zoom;
  f32 rotation;
  u8 alpha;
};

// A drawing-space pixel that a typed key taps.
struct TapPoint {
  int x;
  int y;
};

// What typing means, as the shell decides it: the point a character of
// text taps, and the point a key that types no character taps. Each returns
// false where the character or key taps nothing.
struct TypedKeyMap {
  // character is one UTF-8 character (Utf8Text).
  bool (*character)(std::string_view character, TapPoint& point);
  bool (*key)(SDL_Keycode key, TapPoint& point);
};

class ConsoleState {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  ConsoleState();
  // Finishes the recording, if any, with the frame not reached.
  ~ConsoleState();
  ConsoleState(const ConsoleState&) = delete;
  ConsoleState& operator=(const ConsoleState&) = delete;

  // Back to a console just switched on; the recorder, the typed-key map
  // and the idle handler stay.
  void Reset();

  void MarkVideoInitialised() { videoInitialised = true; }
  bool VideoInitialised() const { return videoInitialised; }

  // The draws of the frame being made; forgotten by the frame cycle at each
  // retrace, once every observer has seen them.
  void RecordDraw(const DrawRecord& draw) { pendingDraws.push_back(draw); }
  const std::vector<DrawRecord>& PendingDraws() const { return pendingDraws; }
  void ForgetDraws() { pendingDraws.clear(); }

  ControllerState& Remote(int channel) { return remotes[channel]; }
  ControllerState& Pad() { return pad; }
  bool RemoteConnected() const { return remoteConnected; }
  void SetRemoteConnected(bool connected) { remoteConnected = connected; }
  AudioDma& Audio() { return audio; }

  // The infrared pointer of the remote on channel 0, in drawing-space
  // pixels, and the resolution the program asked reports in.
  void SetPointer(bool on, f32 x, f32 y);
  bool PointerOn() const { return pointerOn; }
  f32 PointerX() const { return pointerX; }
  f32 PointerY() const { return pointerY; }
  void SetPointerResolution(u32 width, u32 height);
  u32 PointerResolutionX() const { return resX; }
  u32 PointerResolutionY() const { return resY; }
  WPADData& RemoteData(int channel) { return remoteData[channel]; }

  // Typed keys. The shell sets the map once, right after it chose the face;
  // without one, typing taps nothing. A face with a keyboard looks its keys
  // up here and queues their taps as they come, and takes them out, oldest
  // first, when it enters them; keys typed beyond kMaxTypedTaps waiting taps
  // are dropped rather than entered seconds later. A paste is asked for in
  // one piece, so its taps are queued whole, up to kMaxPastedTaps waiting,
  // and entered one a scan like typed keys. A typed tap waits while a
  // button pressed since the last scan is pending on the remote: it moves
  // the pointer onto its key, and that button (Home above all) belongs to
  // the pointer the user left, whether or not a busy machine let the two
  // fall into one frame.
  void SetTypedKeyMap(const TypedKeyMap& map) { typedKeyMap = map; }
  bool PointOfCharacter(std::string_view character, TapPoint& point) const;
  bool PointOfKey(SDL_Keycode key, TapPoint& point) const;
  void QueueTypedTap(TapPoint point);
  // How many of taps found room; called by the shell's paste.
  size_t QueuePastedTaps(const std::vector<TapPoint>& taps);
  bool TakeTypedTap(TapPoint& point);
  // The oldest waiting tap, left in the queue; false when none waits.
  bool PeekTypedTap(TapPoint& point) const;
  // A tap to be entered before every waiting one, whatever the bounds.
  void QueueTypedTapFirst(TapPoint point) { typedTaps.push_front(point); }
  static constexpr size_t kMaxTypedTaps = 64;
  static constexpr size_t kMaxPastedTaps = 1000;

  // The program waits on the retrace without drawing (VIDEO_WaitVSync),
  // which only the failure screen does. The shell's handler runs at the
  // first such wait, after the program printed its own message.
  void SetIdleHandler(void (*handler)()) { idleHandler = handler; }
  void NoteIdle();

  void CountScan() { ++scans; }
  long Scans() const { return scans; }

  // Retraces begun: the first Flush begins retrace 1, so during frame N of
  // the frame loop this is N, the frame a headless script names. Counted by
  // the frame cycle, just before the face waits for the retrace.
  void CountRetrace() { ++retraces; }
  long Retraces() const { return retraces; }

  // Recording: the shell gives the console a recorder before the program
  // starts; from then on the console services report every scan here,
  // after the scan took its input in, and the recorder is finished with
  // the frame not reached when the console goes at the program's end.
  void SetRecorder(std::unique_ptr<ScanRecorder> newRecorder);
  bool Recording() const { return recorder != nullptr; }
  void RecordRemoteScan();
  void RecordPadScan();
  void RecordSeed(unsigned seed);
  // False when the recording could not be written completely.
  bool FinishRecording();

 private:
  bool videoInitialised = false;
  std::vector<DrawRecord> pendingDraws;
  ControllerState remotes[WPAD_MAX_WIIMOTES];
  ControllerState pad;
  bool remoteConnected = true;
  AudioDma audio;
  long scans = 0;
  long retraces = 0;
  std::unique_ptr<ScanRecorder> recorder;
  bool pointerOn = false;
  f32 pointerX = 0;
  f32 pointerY = 0;
  u32 resX = kWidth;
  u32 resY = kHeight;
  WPADData remoteData[WPAD_MAX_WIIMOTES]{};
  TypedKeyMap typedKeyMap{nullptr, nullptr};
  std::deque<TapPoint> typedTaps;  // not yet entered, oldest first
  void (*idleHandler)() = nullptr;
  bool idleNoted = false;
};

}  // namespace platform
