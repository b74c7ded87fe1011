#include "SdlAudioOut.h"

#include <dlfcn.h>

#include <algorithm>

namespace platform {
namespace {
constexpr int kRate = 48000;
constexpr Uint16 kDeviceFrames = 1024;

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card alsa-lib prints a screenful of its own
// diagnostics on standard error before SDL gives up on it; the user only
// needs our one line. SDL loads the same shared library, so a handler set
// here holds for it too. Without alsa-lib there is nothing to quieten.
void QuietenAlsa() {
  void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
  if (set) set(&IgnoreAlsaMessage);
  // The library stays loaded for SDL, and with it the handler.
}
}  // namespace

SdlAudioOut::SdlAudioOut(AudioDma& audioDma) : dma(audioDma) {}

SdlAudioOut::~SdlAudioOut() {
  if (device) SDL_CloseAudioDevice(device);
  if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOut::Open(std::string& error) {
  if (device) return true;
  if (!subsystemStarted) {
    QuietenAlsa();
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
