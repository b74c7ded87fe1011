// The seam between the sprite kit and the console services on one side and
// whatever shows the pictures on the other: a desktop window or the headless
// virtual console.
//
// A face owns the SDL renderer every draw goes through, the controller state
// and the audio DMA, and decides what a retrace means (a real vertical blank
// or one tick of a virtual clock). It deliberately knows nothing of sprites:
// the kit hands it finished draws and asks it to show the canvas.
#pragma once

#include <SDL.h>

#include <vector>

#include "AudioDma.h"
#include "ControllerState.h"
#include "Headless.h"
#include "SpriteKit.h"

namespace platform {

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

  // Shows the canvas as it is now; called by Flush after the frame is drawn.
  virtual void Present() = 0;

  // Waits for the next retrace. flushed is false for VIDEO_WaitVSync.
  virtual void Retrace(bool flushed) = 0;

  // The time base, read through gettime() by the frame timer and the world.
  virtual u64 Ticks() = 0;

  // Called by every controller scan, before the state is read.
  virtual void BeforeScan() {}

  // Clears the canvas to the background once per frame, at the first draw
  // or at the Flush of a frame without draws, so that the canvas keeps the
  // shown picture until the program starts drawing the next one. A first
  // draw that covers every pixel opaquely (the keypad, the splash) makes
  // the clear pointless, and it is skipped where the canvas is exactly the
  // drawing space.
  // StartFrameIfNeeded is called by Sprite::Draw before it draws and by
  // Flush before it shows; EndFrame by Flush once the frame is shown.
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

  void CountScan() { ++scans; }
  long Scans() const { return scans; }

  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

 protected:
  // The canvas still shows the latest Flush and is about to be drawn over.
  virtual void BeforeCanvasChanges() {}
  // False where the render target is bigger than the drawing space (the
  // letterbox bars), so every pixel a draw leaves must still be cleared.
  virtual bool CanvasIsDrawingSpace() const { return true; }
  // Forgets the draws of the frame just shown.
  void ClearPendingDraws() { pendingDraws.clear(); }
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
  bool pointerOn;
  f32 pointerX;
  f32 pointerY;
  u32 resX;
  u32 resY;
  WPADData remoteData[WPAD_MAX_WIIMOTES];
};

// The face in use; picks the headless face with default options on first
// use when the launcher chose none.
Face& CurrentFace();

// Installs a face; the previous one, if any, is destroyed.
void InstallFace(Face* face);
Face* InstalledFace();

}  // namespace platform
