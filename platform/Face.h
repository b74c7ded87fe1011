// The seam between the sprite kit and the console services on one side and
// whatever shows the pictures on the other: a desktop window or the headless
// virtual console, each a face of its own deriving from Face.
//
// A face owns the SDL renderer every draw goes through, the controller state
// and the audio DMA, and decides what a retrace means (a real vertical blank
// or one tick of a virtual clock). What every face shares lives here: the
// draw records, the pointer, and the queue of typed keys, which a face with
// a keyboard fills through the map the shell gives it. It deliberately knows
// nothing of sprites (the kit hands it finished draws and asks it to show the
// canvas) and nothing of the program that runs on it: what a typed key means
// is the shell's business.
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
#include "SpriteKit.h"

namespace wsp {
class ImageData;
}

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

  // Waits for the next retrace. flushed is false for VIDEO_WaitVSync.
  virtual void Retrace(bool flushed) = 0;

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
  void MarkVideoInitialised() { videoInitialised = true; }
  bool VideoInitialised() const { return videoInitialised; }

  void RecordDraw(const DrawRecord& draw) { pendingDraws.push_back(draw); }
  const std::vector<DrawRecord>& PendingDraws() const { return pendingDraws; }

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

  // Audio output set up by the program; the window face opens its device.
  virtual void OnAudioInit() {}

  // Typed keys. The shell sets the map once, right after it chose the face;
  // without one, typing taps nothing. A face with a keyboard looks its keys
  // up here and queues their taps as they come, and takes them out, oldest
  // first, when it enters them; keys typed beyond kMaxTypedTaps waiting taps
  // are dropped rather than entered seconds later. A paste is asked for in
  // one piece, so its taps are queued whole, up to kMaxPastedTaps waiting,
  // and entered one a scan like typed keys.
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
  // the callers of Retrace, just before they call it.
  void CountRetrace() { ++retraces; }
  long Retraces() const { return retraces; }

  // Recording: the shell gives the face a recorder before the program
  // starts; from then on the console services report every scan here,
  // after the scan took its input in, and the recorder is finished with
  // the frame not reached when the face is destroyed at the program's end.
  void SetRecorder(std::unique_ptr<ScanRecorder> newRecorder);
  bool Recording() const { return recorder != nullptr; }
  void RecordRemoteScan();
  void RecordPadScan();
  void RecordSeed(unsigned seed);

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

  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

 protected:
  // The canvas still shows the latest Flush and is about to be drawn over.
  virtual void BeforeCanvasChanges() {}
  // Forgets the draws of the frame just shown.
  void ClearPendingDraws() { pendingDraws.clear(); }
  // Renders one draw onto the canvas, starting the frame first.
  void RenderDraw(const CanvasDraw& draw);
  // Back to the state of a console just switched on.
  void ResetCommonState();

  wsp::GXColor background;

 private:
  bool frameStarted;
  bool videoInitialised;
  std::vector<DrawRecord> pendingDraws;
  ControllerState remotes[WPAD_MAX_WIIMOTES];
  ControllerState pad;
  bool remoteConnected;
  AudioDma audio;
  long scans;
  long retraces;
  std::unique_ptr<ScanRecorder> recorder;
  bool pointerOn;
  f32 pointerX;
  f32 pointerY;
  u32 resX;
  u32 resY;
  WPADData remoteData[WPAD_MAX_WIIMOTES];
  TypedKeyMap typedKeyMap{nullptr, nullptr};
  std::deque<TapPoint> typedTaps;  // not yet entered, oldest first
  void (*idleHandler)() = nullptr;
  bool idleNoted = false;
};

// The status of a run that lost an output, whatever status it was ending
// with.
constexpr int kOutputLostStatus = 3;

// The face in use. When nobody chose one, the first call calls
// ChooseDefaultFace.
Face& CurrentFace();

// Installs a face when the layer is used before anybody chose one; it must
// install one. Defined once in every program by the default choice it
// links: numora_face_headless_default picks the headless face with default
// options, which is what unit tests want.
void ChooseDefaultFace();

// Installs a face; the previous one, if any, is destroyed.
void InstallFace(Face* face);

}  // namespace platform
