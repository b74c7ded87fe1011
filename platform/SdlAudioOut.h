// The sound output of the faces with a real sound device (the desktop
// window, the browser page): an SDL audio device at 48 kHz, stereo, signed
// 16-bit, whose callback plays what the audio DMA hands it.
//
// The callback runs on SDL's audio thread (in a browser, on the page's own
// thread between two frames); the DMA's completion function therefore runs
// there too, as the console's audio interrupt would run it.
// It deliberately does no mixing and no resampling of its own: SDL converts
// to whatever the device wants.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "AudioDma.h"

namespace platform {

class SdlAudioOut {
 public:
  explicit SdlAudioOut(AudioDma& dma);
  ~SdlAudioOut();
  SdlAudioOut(const SdlAudioOut&) = delete;
  SdlAudioOut& operator=(const SdlAudioOut&) = delete;

  // Opens and starts the device; false with the reason in error.
  bool Open(std::string& error);

  // Console frame to the two samples SDL plays, left first.
  static void ToSamples(u32 frame, Sint16* out);

 private:
  static void Callback(void* self, Uint8* stream, int len);
  void Fill(Sint16* samples, size_t frames);

  AudioDma& dma;
  SDL_AudioDeviceID device = 0;
  bool subsystemStarted = false;
  std::vector<u32> frames;
};

}  // namespace platform
