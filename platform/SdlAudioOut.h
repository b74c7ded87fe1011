// The sound output of the faces with a real sound device (the desktop
// window, the browser page): an SDL audio device at 48 kHz, stereo, signed
// 16-bit, playing what the audio DMA hands it.
//
// Where there are threads, a feeder thread of this unit pulls the DMA's
// frames into a ring that SDL's callback plays from; the DMA's completion
// function therefore runs on the feeder, as the console's audio interrupt
// would run it, and never while SDL holds a lock of its own. The program
// holds its own mutex while it sets the sound up and takes it again in its
// completion, so a completion under SDL's device lock would take the two
// locks in the opposite order to the set-up. The callback takes no lock: it
// reads the ring, and when the ring runs low it wakes the feeder through a
// semaphore, so the feeder sleeps until the device has taken sound and
// never on a clock. A page without threads has one thread and no such
// locks: there SDL's callback pulls the DMA itself, on the page's thread
// between two frames, and keeps playing while the page waits for the next.
// A window opens its device on the feeder thread instead, before it feeds:
// a sound server that takes the connection and never answers holds up only
// that thread, and the window goes on (in silence) meanwhile. It
// deliberately does no mixing and no resampling of its own: SDL converts
// to whatever the device wants.
#pragma once

#include <SDL.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AudioDma.h"
#include "FrameRing.h"

namespace platform {

class SdlAudioOut {
 public:
  explicit SdlAudioOut(AudioDma& dma);
  ~SdlAudioOut();
  SdlAudioOut(const SdlAudioOut&) = delete;
  SdlAudioOut& operator=(const SdlAudioOut&) = delete;

  // Opens and starts the device and the thread; false with the reason in
  // error. Called by the face when the program sets up its sound (the
  // browser's a few frames later).
  bool Open(std::string& error);

  // An output on dma, opened; null when it could not be opened, which is
  // said on standard error as what is missing, the reason, and that the
  // run goes on in silence.
  static std::unique_ptr<SdlAudioOut> OpenOrSay(AudioDma& dma,
                                                const char* missing);

  // Where there are threads: opens the device on the feeder thread, which
  // plays the DMA from the moment the device is open. Called by the window
  // when the program sets up its sound.
  void OpenInBackground();
  enum State { kOpening, kPlaying, kFailed };
  // Called by the face at each retrace after OpenInBackground, with the
  // face's own way of playing the DMA (in silence). While the device is
  // being opened, runs play and returns kOpening: the feeder does not play
  // meanwhile. kPlaying once the feeder plays; kFailed, with the reason in
  // error, when the device could not be opened.
  State PlayWhileOpening(const std::function<void()>& play, std::string& error);

  // Ends the thread and closes the device: once it returns true, no
  // completion runs any more. Run by the destructor, which the window face
  // runs before anything the completion uses is destroyed; again, or
  // without Open, it does nothing. False while the feeder is still opening
  // the device, which may take as long as a silent sound server likes: the
  // thread is then left to itself, plays nothing from then on, and this
  // object must not be destroyed, as the thread still uses it.
  bool Stop();

  // Console frame to the two samples SDL plays, left first.
  static void ToSamples(u32 frame, Sint16* out);

  // Since the output was made: the buffers the device asked the callback
  // for, and the times the feeder woke to top the ring up (its first fill
  // and its wake-up to stop are not counted). Read by tests.
  struct Counts {
    u32 requests;
    u32 wakeUps;
  };
  Counts FeederCounts() const;

 private:
  static void Callback(void* self, Uint8* stream, int len);
  void PlayDma(Sint16* to, size_t count);
  void PlayRing(Sint16* to, size_t count);
  bool OpenDevice(std::string& error);
  void OpenAndFeed();
  void Feed();
  void TopUp();

  AudioDma& dma;
  SDL_AudioDeviceID device = 0;
  bool subsystemStarted = false;
  std::vector<u32> frames;  // the feeder's, or the callback's without one
  std::vector<u32> heard;   // the callback's, read from the ring
  FrameRing ring;
  SDL_sem* doorbell = nullptr;
  std::atomic<bool> rung{false};  // posted and not yet woken for
  std::atomic<u32> requests{0};   // 32 bits: atomic on every target
  std::atomic<u32> wakeUps{0};
  std::thread feeder;
  std::mutex stopLock;
  std::atomic<bool> stopping{false};  // stored under stopLock
  // While OpenInBackground's thread opens the device, under stopLock.
  bool opening = false;
  bool failed = false;
  std::string failure;
};

}  // namespace platform
