// The sound output of the faces with a real sound device (the desktop
// window, the browser page): an SDL audio device at 48 kHz, stereo, signed
// 16-bit, playing what the audio DMA hands it, and let go while that is
// silence.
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
// that thread, and the window goes on (in silence) meanwhile.
//
// Once the device has been given a second of silence (SilenceWatch) it is
// let go: the window closes it on the feeder (SDL keeps a paused device's
// thread playing silence to the server, which keeps the sound card awake),
// the page suspends its audio context. Meanwhile, as while the window's
// device is being opened, the face's retrace plays the DMA on a real-time
// clock (PlayOnFrameClock), so the mixer's buffers are exchanged as
// before; the first frame that is sound and every frame after it go into
// the ring, and the device is brought back (reopened on the feeder,
// resumed on the page) and plays them first, nothing before them. That
// sound is heard as late as the retrace that found it (at most a 60th of a
// second) and the device's reopening or resuming make it, and no later;
// once the ring (85 ms) is full, the DMA waits for the device rather than
// lose any of it. It deliberately does no mixing and no resampling of its
// own: SDL converts to whatever the device wants.
#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AudioDma.h"
#include "DmaClock.h"
#include "FrameRing.h"
#include "SilenceWatch.h"

namespace platform {

class SdlAudioOut {
 public:
  // letGoFrames: how long a silence lets the device go (tests shorten it,
  // to no less than the ring's 4096 frames).
  explicit SdlAudioOut(AudioDma& dma,
                       size_t letGoFrames = SilenceWatch::kLetGoFrames);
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

  enum State { kClock, kDevice, kFailed };
  // Called by the face at each retrace once the output was opened (either
  // way). While the device is being opened or is let go, plays the DMA's
  // frames due on the frame clock and returns kClock (a sound among them
  // brings the device back); kDevice while the device plays; kFailed, with
  // the reason in error, when the device could not be opened, after which
  // the face plays the DMA itself.
  State PlayOnFrameClock(std::string& error);

  // Ends the thread and closes the device: once it returns true, no
  // completion runs any more. Run by the destructor, which the window face
  // runs before anything the completion uses is destroyed; again, or
  // without Open, it does nothing. False while the feeder is opening or
  // closing the device, which may take as long as a silent sound server
  // likes: the thread is then left to itself, plays nothing from then on,
  // and this object must not be destroyed, as the thread still uses it.
  bool Stop();

  // Console frame to the two samples SDL plays, left first.
  static void ToSamples(u32 frame, Sint16* out);

  // Since the output was made: the buffers the device asked the callback
  // for; the times the feeder woke to top the ring up (its first fill and
  // its wake-up to stop are not counted); the device's opens and its
  // lettings go; the frames of sound the callback gave the device; and the
  // frames of silence a device brought back by a sound was given before
  // that sound. Read by tests.
  struct Counts {
    u32 requests;
    u32 wakeUps;
    u32 opens;
    u32 letGos;
    u32 soundFrames;
    u32 silenceBeforeSound;
  };
  Counts DeviceCounts() const;

 private:
  enum Phase { kOpening, kPlaying, kClosing, kLetGo, kReopening, kBroken };

  static void Callback(void* self, Uint8* stream, int len);
  void PlayDma(Sint16* to, size_t count);
  void PlayRing(Sint16* to, size_t count);
  void Give(const u32* from, size_t count, Sint16* to);
  bool OpenDevice(std::string& error);
  void OpenAndServe();
  void Serve();
  bool OpenOnFeeder();
  bool Feed();
  bool TopUp();
  bool LetGo();
  void PlayClockFrames();
  void LetPageGoOrKeepIt();

  AudioDma& dma;
  SDL_AudioDeviceID device = 0;
  bool subsystemStarted = false;
  std::vector<u32> frames;   // the feeder's, or the callback's without one
  std::vector<u32> heard;    // the callback's, read from the ring
  std::vector<u32> clocked;  // the frame clock's, under stopLock
  FrameRing ring;
  // The feeder's; the frame clock's while the device is away, for what it
  // puts in the ring (under stopLock, before the feeder takes over); the
  // callback's where there is no feeder.
  SilenceWatch watch;
  SDL_sem* doorbell = nullptr;
  std::atomic<bool> rung{false};  // posted and not yet woken for
  std::atomic<u32> requests{0};   // 32 bits: atomic on every target
  std::atomic<u32> wakeUps{0};
  std::atomic<u32> opens{0};
  std::atomic<u32> letGos{0};
  std::atomic<u32> soundFrames{0};
  std::atomic<u32> silenceBeforeSound{0};
  std::atomic<bool> awaitingSound{false};  // brought back, not yet heard
  std::thread feeder;
  std::mutex stopLock;
  std::atomic<bool> stopping{false};  // stored under stopLock
  // Under stopLock: who plays the DMA (the device only while kPlaying),
  // the frame clock, and whether it found a sound since the device stopped.
  std::atomic<Phase> phase{kOpening};
  DmaClock clock;
  bool soundFound = false;
  std::string failure;
  // The page's, on its one thread: a second of silence was given, and the
  // callback ran while let go (a gesture resumed the context).
  bool letGoDue = false;
  bool calledWhileLetGo = false;
};

}  // namespace platform
