#include "SdlAudioOut.h"

#include <algorithm>

namespace platform {
namespace {
constexpr int kRate = 48000;
constexpr Uint16 kDeviceFrames = 1024;

}  // namespace

SdlAudioOut::SdlAudioOut(AudioDma& audioDma) : dma(audioDma) {}

SdlAudioOut::~SdlAudioOut() {
  if (device) SDL_CloseAudioDevice(device);
  if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOut::Open(std::string& error) {
  if (device) return true;
  if (!subsystemStarted) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    subsystemStarted = true;
  }
  frames.resize(kDeviceFrames);
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device) {
    error = SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

// Integer shifts, not byte access: the same on either byte order.
void SdlAudioOut::ToSamples(u32 frame, Sint16* out) {
  out[0] = static_cast<Sint16>(static_cast<u16>(frame >> 16));
  out[1] = static_cast<Sint16>(static_cast<u16>(frame & 0xffff));
}

void SdlAudioOut::Callback(void* self, Uint8* stream, int len) {
  size_t count = static_cast<size_t>(len) / (2 * sizeof(Sint16));
  static_cast<SdlAudioOut*>(self)->Fill(reinterpret_cast<Sint16*>(stream),
                                        count);
}

void SdlAudioOut::Fill(Sint16* samples, size_t count) {
  while (count > 0) {
    size_t take = std::min(count, frames.size());
    dma.Play(frames.data(), take);
    for (size_t i = 0; i < take; ++i) ToSamples(frames[i], samples + 2 * i);
    samples += 2 * take;
    count -= take;
  }
}

}  // namespace platform
