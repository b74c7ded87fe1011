#include "SdlAudioOut.h"

#include <algorithm>
#include <cstring>

#include "Diagnostics.h"

namespace platform {
namespace {
constexpr int kRate = 48000;
constexpr Uint16 kDeviceFrames = 1024;
// Four device buffers (85 ms) in the ring: a sound mixed now is heard at
// most that much later, as when they were queued on SDL ahead of the device.
constexpr size_t kRingFrames = 4 * kDeviceFrames;
// The feeder is woken once two buffers or fewer are left: it then has two
// device buffers' time (43 ms) to top the ring up before the device runs
// dry, and an idle window wakes it once for every two buffers played.
constexpr size_t kLowFrames = 2 * kDeviceFrames;

// A page built without threads cannot start one: SDL's callback feeds it.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kFeederThread = false;
#else
constexpr bool kFeederThread = true;
#endif

}  // namespace

SdlAudioOut::SdlAudioOut(AudioDma& audioDma)
    : dma(audioDma), ring(kFeederThread ? kRingFrames : 0) {
  if (kFeederThread) doorbell = SDL_CreateSemaphore(0);
}

SdlAudioOut::~SdlAudioOut() {
  Stop();
  if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (doorbell) SDL_DestroySemaphore(doorbell);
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

// Opened paused where there is a feeder: it starts the device once the
// ring is full, so that the first buffers are sound rather than silence.
bool SdlAudioOut::OpenDevice(std::string& error) {
  if (kFeederThread && !doorbell) {
    error = SDL_GetError();
    return false;
  }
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
  want.callback = &SdlAudioOut::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  frames.resize(kDeviceFrames);
  heard.resize(kDeviceFrames);
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device) {
    error = SDL_GetError();
    return false;
  }
  if (!kFeederThread) SDL_PauseAudioDevice(device, 0);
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
  if (feeder.joinable()) {
    SDL_SemPost(doorbell);
    feeder.join();
  }
  if (device) SDL_CloseAudioDevice(device);
  device = 0;
  return true;
}

// Integer shifts, not byte access: the same on either byte order.
void SdlAudioOut::ToSamples(u32 frame, Sint16* out) {
  out[0] = static_cast<Sint16>(static_cast<u16>(frame >> 16));
  out[1] = static_cast<Sint16>(static_cast<u16>(frame & 0xffff));
}

SdlAudioOut::Counts SdlAudioOut::FeederCounts() const {
  return {requests.load(), wakeUps.load()};
}

void SdlAudioOut::Callback(void* self, Uint8* stream, int len) {
  SdlAudioOut& out = *static_cast<SdlAudioOut*>(self);
  Sint16* to = reinterpret_cast<Sint16*>(stream);
  const size_t count = static_cast<size_t>(len) / (2 * sizeof(Sint16));
  ++out.requests;
  if (kFeederThread) {
    out.PlayRing(to, count);
  } else {
    out.PlayDma(to, count);
  }
}

// Without a feeder: SDL asks for a device buffer's worth at a time, which
// the DMA hands over in pieces of at most that size.
void SdlAudioOut::PlayDma(Sint16* to, size_t count) {
  while (count > 0) {
    const size_t take = std::min(count, frames.size());
    dma.Play(frames.data(), take);
    for (size_t i = 0; i < take; ++i) ToSamples(frames[i], to + 2 * i);
    to += 2 * take;
    count -= take;
  }
}

// What the ring lacks (a feeder held up longer than two device buffers) is
// played as silence: the sound is late, never repeated.
void SdlAudioOut::PlayRing(Sint16* to, size_t count) {
  while (count > 0) {
    const size_t take = std::min(count, heard.size());
    const size_t got = ring.Read(heard.data(), take);
    for (size_t i = 0; i < got; ++i) ToSamples(heard[i], to + 2 * i);
    if (got < take) {
      std::memset(to + 2 * got, 0, (count - got) * 2 * sizeof(Sint16));
      break;
    }
    to += 2 * take;
    count -= take;
  }
  if (ring.Ready() <= kLowFrames && !rung.exchange(true)) {
    SDL_SemPost(doorbell);
  }
}

// The feeder's only wait is the semaphore: nothing of this unit is locked
// while it plays the DMA, and it sleeps for as long as the device plays
// what the ring holds. A post left from an earlier stop is dropped first.
void SdlAudioOut::Feed() {
  while (SDL_SemTryWait(doorbell) == 0) {
  }
  TopUp();
  SDL_PauseAudioDevice(device, 0);
  for (;;) {
    SDL_SemWait(doorbell);
    if (stopping) return;
    ++wakeUps;
    rung = false;
    TopUp();
  }
}

void SdlAudioOut::TopUp() {
  while (ring.Room() >= frames.size()) {
    dma.Play(frames.data(), frames.size());
    ring.Write(frames.data(), frames.size());
  }
}

}  // namespace platform
