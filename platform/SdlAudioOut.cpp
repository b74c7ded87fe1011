#include "SdlAudioOut.h"

#include <algorithm>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

// The page's device is its Web Audio context, which SDL keeps open: a
// suspended one asks for no samples and costs the browser nothing. A
// context the browser will not resume yet (no gesture so far) resumes at
// the user's first one, as at the start.
#ifdef __EMSCRIPTEN__
EM_JS(void, SetAudioContextRunning, (int running), {
  var sdl = Module['SDL2'];
  var context = sdl && sdl.audioContext;
  if (!context) return;
  var change = running ? context.resume() : context.suspend();
  if (change) change.catch(function(){});
});
#else
void SetAudioContextRunning(int) {}
#endif

}  // namespace

// A silence of at least the ring's length, pulled by the feeder since it
// took over, means that all the ring still holds is silence too, which
// letting go drops; shorter ones (tests) are lengthened to it.
SdlAudioOut::SdlAudioOut(AudioDma& audioDma, size_t letGoFrames)
    : dma(audioDma),
      clocked(kDeviceFrames),
      ring(kRingFrames),
      watch(std::max(letGoFrames, kRingFrames)) {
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
  watch.Restart();
  phase = kPlaying;
  if (kFeederThread) feeder = std::thread(&SdlAudioOut::Serve, this);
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
  ++opens;
  if (!kFeederThread) SDL_PauseAudioDevice(device, 0);
  return true;
}

// No lock is taken here: the program calls this with its own mutex held,
// which the frame clock's completions take under stopLock.
void SdlAudioOut::OpenInBackground() {
  if (feeder.joinable() || device) return;
  stopping = false;
  watch.Restart();
  phase = kOpening;
  clock.Restart();
  feeder = std::thread(&SdlAudioOut::OpenAndServe, this);
}

void SdlAudioOut::OpenAndServe() {
  if (OpenOnFeeder()) Serve();
}

// The device plays until a silence lets it go, and is opened again when the
// frame clock finds a sound, for as long as the output lasts.
void SdlAudioOut::Serve() {
  while (Feed() && LetGo() && OpenOnFeeder()) {
  }
}

// The feeder takes the DMA over as soon as the device is open: under the
// lock, so that it never plays while the face still does.
bool SdlAudioOut::OpenOnFeeder() {
  std::string error;
  const bool opened = OpenDevice(error);
  std::lock_guard<std::mutex> guard(stopLock);
  if (!opened) {
    phase = kBroken;
    failure = error;
    return false;
  }
  if (stopping) return false;
  phase = kPlaying;
  return true;
}

SdlAudioOut::State SdlAudioOut::PlayOnFrameClock(std::string& error) {
  std::lock_guard<std::mutex> guard(stopLock);
  if (phase == kBroken) {
    error = failure;
    return kFailed;
  }
  if (!kFeederThread) LetPageGoOrKeepIt();
  if (phase == kPlaying) return kDevice;
  PlayClockFrames();
  if (!kFeederThread && soundFound) {
    awaitingSound = true;
    watch.Restart();
    phase = kPlaying;
    SetAudioContextRunning(1);
  }
  return kClock;
}

// The page lets its device go at the retrace after the callback gave it a
// second of silence, and suspends it again if a gesture resumed it since.
void SdlAudioOut::LetPageGoOrKeepIt() {
  if (phase == kPlaying && letGoDue) {
    letGoDue = false;
    soundFound = false;
    clock.Restart();
    phase = kLetGo;
    ++letGos;
    SetAudioContextRunning(0);
  } else if (phase == kLetGo && calledWhileLetGo) {
    SetAudioContextRunning(0);
  }
  calledWhileLetGo = false;
}

// What the clock finds from the first sound on is for the device brought
// back; once the ring is full, the DMA waits for the device instead of
// losing a sound. Before the first sound the ring is empty.
void SdlAudioOut::PlayClockFrames() {
  for (size_t due = clock.Due(); due > 0;) {
    size_t take = std::min(due, clocked.size());
    if (soundFound) take = std::min(take, ring.Room());
    if (take == 0) return;
    dma.Play(clocked.data(), take);
    const size_t from =
        soundFound ? 0 : SilenceWatch::FirstSound(clocked.data(), take);
    if (from < take) {
      // What the ring holds is the device's from the first sound on, so
      // the feeder's count of silence goes on from it. The page counts at
      // its callback instead.
      if (!soundFound && kFeederThread) watch.Restart();
      ring.Write(clocked.data() + from, take - from);
      if (kFeederThread) watch.Heard(clocked.data() + from, take - from);
      if (!soundFound && kFeederThread) SDL_SemPost(doorbell);
      soundFound = true;
    }
    due -= take;
  }
}

bool SdlAudioOut::Stop() {
  {
    std::lock_guard<std::mutex> guard(stopLock);
    stopping = true;
    if (phase == kOpening || phase == kClosing || phase == kReopening) {
      if (feeder.joinable()) feeder.detach();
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

SdlAudioOut::Counts SdlAudioOut::DeviceCounts() const {
  return {requests.load(), wakeUps.load(),     opens.load(),
          letGos.load(),   soundFrames.load(), silenceBeforeSound.load()};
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
// the DMA hands over in pieces of at most that size, after what the frame
// clock found when it brought the device back. While let go the clock
// plays the DMA, so a context resumed meanwhile is given silence.
void SdlAudioOut::PlayDma(Sint16* to, size_t count) {
  if (phase == kLetGo) {
    calledWhileLetGo = true;
    std::memset(to, 0, count * 2 * sizeof(Sint16));
    return;
  }
  while (count > 0) {
    const size_t take = std::min(count, frames.size());
    const size_t found = ring.Read(frames.data(), take);
    dma.Play(frames.data() + found, take - found);
    letGoDue = watch.Heard(frames.data(), take);
    Give(frames.data(), take, to);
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
    std::fill(heard.begin() + static_cast<std::ptrdiff_t>(got),
              heard.begin() + static_cast<std::ptrdiff_t>(take), 0u);
    Give(heard.data(), take, to);
    if (got < take) {
      std::memset(to + 2 * take, 0, (count - take) * 2 * sizeof(Sint16));
      break;
    }
    to += 2 * take;
    count -= take;
  }
  if (ring.Ready() <= kLowFrames && !rung.exchange(true)) {
    SDL_SemPost(doorbell);
  }
}

// The callback's samples, counted as the tests see them.
void SdlAudioOut::Give(const u32* from, size_t count, Sint16* to) {
  u32 sound = 0;
  for (size_t i = 0; i < count; ++i) {
    ToSamples(from[i], to + 2 * i);
    sound += from[i] != 0;
  }
  if (sound) soundFrames += sound;
  if (awaitingSound) {
    const size_t first = SilenceWatch::FirstSound(from, count);
    silenceBeforeSound += static_cast<u32>(first);
    if (first < count) awaitingSound = false;
  }
}

// The feeder's only wait is the semaphore: nothing of this unit is locked
// while it plays the DMA, and it sleeps for as long as the device plays
// what the ring holds. A post left from before is dropped first (a stop's
// is seen in stopping). True once the device is to be let go, false when
// the output stops.
bool SdlAudioOut::Feed() {
  while (SDL_SemTryWait(doorbell) == 0) {
  }
  rung = false;
  if (stopping) return false;
  bool quiet = TopUp();
  SDL_PauseAudioDevice(device, 0);
  while (!quiet) {
    SDL_SemWait(doorbell);
    if (stopping) return false;
    ++wakeUps;
    rung = false;
    quiet = TopUp();
  }
  return true;
}

// True once the device was given nothing but silence for long enough; not
// a frame more is taken then, however much room the ring has, so that the
// let-go comes after that silence whenever the feeder woke, and what the
// ring holds is silence, which letting go drops.
bool SdlAudioOut::TopUp() {
  while (ring.Room() >= frames.size()) {
    dma.Play(frames.data(), frames.size());
    ring.Write(frames.data(), frames.size());
    if (watch.Heard(frames.data(), frames.size())) return true;
  }
  return false;
}

// A paused device calls back no more, so its silence left in the ring can
// be dropped and the frame clock take the ring over before the device is
// closed; the close itself may wait on the sound server, which holds up
// only this thread. Then the feeder sleeps until the clock finds a sound
// (true) or the output stops (false).
bool SdlAudioOut::LetGo() {
  SDL_PauseAudioDevice(device, 1);
  while (SDL_SemTryWait(doorbell) == 0) {
  }
  ring.Drop();
  {
    std::lock_guard<std::mutex> guard(stopLock);
    if (stopping) return false;
    soundFound = false;
    clock.Restart();
    phase = kClosing;
  }
  SDL_CloseAudioDevice(device);
  device = 0;
  std::unique_lock<std::mutex> guard(stopLock);
  phase = kLetGo;
  ++letGos;
  // Unlocked while it sleeps: the clock rings once it found a sound.
  while (!stopping && !soundFound) {
    guard.unlock();
    SDL_SemWait(doorbell);
    guard.lock();
  }
  if (stopping) return false;
  phase = kReopening;
  awaitingSound = true;
  return true;
}

}  // namespace platform
