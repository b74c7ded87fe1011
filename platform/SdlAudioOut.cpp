#include "SdlAudioOut.h"

#include <dlfcn.h>

#include <chrono>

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
  Stop();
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
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = nullptr;  // queued by the feeder instead
  SDL_AudioSpec have{};
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device) {
    error = SDL_GetError();
    return false;
  }
  frames.resize(kDeviceFrames);
  samples.resize(2 * kDeviceFrames);
  aheadBytes = 2 * kDeviceFrames * 2 * sizeof(Sint16);
  stopping = false;
  feeder = std::thread(&SdlAudioOut::Feed, this);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void SdlAudioOut::Stop() {
  if (feeder.joinable()) {
    {
      std::lock_guard<std::mutex> guard(stopLock);
      stopping = true;
    }
    stopSignal.notify_all();
    feeder.join();
  }
  if (device) SDL_CloseAudioDevice(device);
  device = 0;
}

// Integer shifts, not byte access: the same on either byte order.
void SdlAudioOut::ToSamples(u32 frame, Sint16* out) {
  out[0] = static_cast<Sint16>(static_cast<u16>(frame >> 16));
  out[1] = static_cast<Sint16>(static_cast<u16>(frame & 0xffff));
}

// Keeps two device buffers (43 ms) queued: enough that the device never
// runs dry between two wake-ups, little enough that a sound is heard when
// the program mixed it. Nothing of this unit is locked while it plays.
void SdlAudioOut::Feed() {
  constexpr auto kWakeUp = std::chrono::milliseconds(5);
  std::unique_lock<std::mutex> guard(stopLock);
  while (!stopping) {
    guard.unlock();
    while (SDL_GetQueuedAudioSize(device) < aheadBytes &&
           QueueFrames(frames.size())) {
    }
    guard.lock();
    stopSignal.wait_for(guard, kWakeUp, [this] { return stopping; });
  }
}

// False when the device takes no more (it was lost): the next wake-up
// tries again instead of spinning here.
bool SdlAudioOut::QueueFrames(size_t count) {
  dma.Play(frames.data(), count);
  for (size_t i = 0; i < count; ++i) ToSamples(frames[i], &samples[2 * i]);
  return SDL_QueueAudio(device, samples.data(),
                        static_cast<Uint32>(count * 2 * sizeof(Sint16))) == 0;
}

}  // namespace platform
