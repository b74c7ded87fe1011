// The audio interface's DMA: the block being played, the play position in
// it and the completion function the program registered.
//
// Whoever produces sound (the desktop's audio thread, or the headless
// retrace) pulls frames through Play; each time the last frame of the block
// has been pulled, the completion function runs on the pulling thread with
// no lock of this unit held, so it may stop and restart the DMA and take its
// own locks in any order. Like the console's hardware, a finished block that
// the completion function does not replace plays again from its start. It
// deliberately does no format conversion and no timing of its own.
#pragma once

#include <cstddef>
#include <mutex>

#include "Console.h"

namespace platform {

class AudioDma {
 public:
  // The console's AUDIO_RegisterDMACallback, AUDIO_InitDMA, AUDIO_StartDMA
  // and AUDIO_StopDMA, called by the mixer at set-up and from its
  // completion; Running also by tests.
  AIDCallback RegisterCallback(AIDCallback callback);
  void Init(const void* start, u32 lengthBytes);
  void Start();
  void Stop();
  bool Running();

  // Frames left in the block until its completion; 0 when stopped. Asked by
  // the headless retrace, so that it plays no further than one block at a
  // time.
  u32 FramesLeft();

  // Fills out[0..count) with the next frames (silence while stopped) and
  // runs the completion function for every block finished on the way.
  // out may be null when the frames are not wanted. Called by whatever
  // produces sound: the desktop's audio callback, the window's silent
  // clock, or the headless retrace.
  void Play(u32* out, size_t count);

  // Back to no block and no completion function, when a face restarts.
  void Reset();

 private:
  std::mutex lock;
  const u32* block = nullptr;
  u32 frames = 0;
  u32 position = 0;
  bool running = false;
  AIDCallback callback = nullptr;
};

}  // namespace platform
