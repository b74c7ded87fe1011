#include "SdlAudioOut.h"

#include <chrono>

#include "Diagnostics.h"

namespace platform {
namespace {
constexpr int kRate = 48000;
constexpr Uint16 kDeviceFrames = 1024;
// Four device buffers (85 ms) queued and a wake-up every 20 ms: the device
// never runs dry between two wake-ups, a mixed sound is still heard at
// once, and an idle window does not wake 200 times a second for it.
constexpr Uint32 kBuffersAhead = 4;
constexpr auto kWakeUp = std::chrono::milliseconds(20);

// A page built without threads cannot start one: SDL's callback feeds it.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kFeederThread = false;
#else
constexpr bool kFeederThread = true;
#endif

}  // namespace

SdlAudioOut::SdlAudioOut(AudioDma& audioDma) : dma(audioDma) {}

SdlAudioOut::~SdlAudioOut() {
  Stop();
  if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlAudioOut> SdlAudioOut::OpenOrSay(AudioDma& dma,
                                                    const char* missing) {
  auto out = std::make_unique<SdlAudioOut>(dma);
  std::string error;
  if (out->Open(error)) return out;
  Diagnostics::Say("%s (%s); going on in silence", missing, error.c_str());
  return nullptr;
}

bool SdlAudioOut::Open(std::string& error) {
  if (device) return true;
  if (!OpenDevice(error)) return false;
  stopping = false;
  if (kFeederThread) feeder = std::thread(&SdlAudioOut::Feed, this);
  return true;
}

bool SdlAudioOut::OpenDevice(std::string& error) {
  if (!subsystemStarted) {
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
  // Queued by the feeder where there is one.
  want.callback = kFeederThread ? nullptr : &SdlAudioOut::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device) {
    error = SDL_GetError();
    return false;
  }
  frames.resize(kDeviceFrames);
  samples.resize(2 * kDeviceFrames);
  aheadBytes = kBuffersAhead * kDeviceFrames * 2 * sizeof(Sint16);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void SdlAudioOut::OpenInBackground() {
  if (feeder.joinable() || device) return;
  stopping = failed = false;
  opening = true;
  feeder = std::thread(&SdlAudioOut::OpenAndFeed, this);
}

// The feeder takes the DMA over as soon as the device is open: under the
// lock, so that it never plays while the face still does.
void SdlAudioOut::OpenAndFeed() {
  std::string error;
  const bool opened = OpenDevice(error);
  std::unique_lock<std::mutex> guard(stopLock);
  opening = false;
  if (!opened) {
    failed = true;
    failure = error;
    return;
  }
  if (stopping) return;
  guard.unlock();
  Feed();
}

SdlAudioOut::State SdlAudioOut::PlayWhileOpening(
    const std::function<void()>& play, std::string& error) {
  std::lock_guard<std::mutex> guard(stopLock);
  if (failed) {
    error = failure;
    return kFailed;
  }
  if (!opening) return kPlaying;
  play();
  return kOpening;
}

bool SdlAudioOut::Stop() {
  {
    std::lock_guard<std::mutex> guard(stopLock);
    stopping = true;
    if (opening) {
      feeder.detach();
      return false;
    }
  }
  stopSignal.notify_all();
  if (feeder.joinable()) feeder.join();
  if (device) SDL_CloseAudioDevice(device);
  device = 0;
  return true;
}

// Integer shifts, not byte access: the same on either byte order.
void SdlAudioOut::ToSamples(u32 frame, Sint16* out) {
  out[0] = static_cast<Sint16>(static_cast<u16>(frame >> 16));
  out[1] = static_cast<Sint16>(static_cast<u16>(frame & 0xffff));
}

// Without a feeder: SDL asks for a device buffer's worth at a time, which
// the DMA hands over in pieces of at most that size.
void SdlAudioOut::Callback(void* self, Uint8* stream, int len) {
  SdlAudioOut& out = *static_cast<SdlAudioOut*>(self);
  Sint16* to = reinterpret_cast<Sint16*>(stream);
  size_t count = static_cast<size_t>(len) / (2 * sizeof(Sint16));
  while (count > 0) {
    size_t take = count < out.frames.size() ? count : out.frames.size();
    out.dma.Play(out.frames.data(), take);
    for (size_t i = 0; i < take; ++i) ToSamples(out.frames[i], to + 2 * i);
    to += 2 * take;
    count -= take;
  }
}

// Keeps kBuffersAhead device buffers queued. Nothing of this unit is
// locked while it plays.
void SdlAudioOut::Feed() {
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
