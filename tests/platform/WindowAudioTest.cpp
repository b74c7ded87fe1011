// The window face's sound path without a sound card: SDL's "disk" driver
// plays into /dev/null at the real rate, and the blocks are completed on an
// audio thread. ThreadSanitizer (the tsan run) judges the lock order.

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioDma.h"
#include "Console.h"
#include "SdlAudioOut.h"

namespace {

platform::AudioDma* dma = nullptr;
std::atomic<int> completions{0};
std::atomic<bool> onOtherThread{false};
std::thread::id mainThread;
alignas(32) u32 block[2048];
mutex_t programLock = LWP_MUTEX_NULL;

void Restart() {
  if (std::this_thread::get_id() != mainThread) onOtherThread = true;
  ++completions;
  dma->Stop();
  dma->Init(block, sizeof block);
  dma->Start();
}

// As the mixer's completion: everything under the program's own mutex.
void RestartUnderTheProgramsLock() {
  LWP_MutexLock(programLock);
  Restart();
  LWP_MutexUnlock(programLock);
}

void UseDiskAudio() {
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
}

// The DMA playing one block over and over, each completion counted.
void StartRestarting(platform::AudioDma& audio) {
  completions = 0;
  mainThread = std::this_thread::get_id();
  dma = &audio;
  audio.RegisterCallback(Restart);
  audio.Init(block, sizeof block);
  audio.Start();
}

void WaitForCompletions(int count) {
  // 2048 frames are 43 ms; the test goes on as soon as they came, and a
  // slow or loaded machine (ThreadSanitizer, parallel tests) gets a minute.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (completions < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST(WindowAudio, CompletesBlocksOnTheAudioThread) {
  UseDiskAudio();
  platform::AudioDma audio;
  StartRestarting(audio);
  {
    platform::SdlAudioOut out(audio);
    std::string error;
    ASSERT_TRUE(out.Open(error)) << error;
    WaitForCompletions(3);
  }
  EXPECT_GE(completions, 3);
  EXPECT_TRUE(onOtherThread);
}

// The mixer opens the output while it holds its mutex, and its completion
// takes that mutex. Were a block completed while the output held a lock of
// its own device, the two threads would take the two locks in opposite
// orders: ThreadSanitizer reports that as a lock-order inversion.
TEST(WindowAudio, OpensUnderTheProgramsLockWithoutOpposingLockOrders) {
  UseDiskAudio();
  completions = 0;
  mainThread = std::this_thread::get_id();
  ASSERT_EQ(LWP_MutexInit(&programLock, true), 0);
  platform::AudioDma audio;
  dma = &audio;
  {
    platform::SdlAudioOut out(audio);
    LWP_MutexLock(programLock);
    audio.RegisterCallback(RestartUnderTheProgramsLock);
    audio.Init(block, sizeof block);
    audio.Start();
    std::string error;
    bool opened = out.Open(error);
    LWP_MutexUnlock(programLock);
    ASSERT_TRUE(opened) << error;
    WaitForCompletions(3);
  }
  EXPECT_GE(completions, 3);
  LWP_MutexDestroy(programLock);
}

// The device asks for a buffer every 100 ms here, five times slower than
// its pace: a feeder that also woke on a clock would wake several times
// for each buffer. Each wake-up must answer a buffer the device took.
TEST(WindowAudio, FeederWakesOnlyWhenTheDeviceTookSound) {
#ifdef _WIN32
  GTEST_SKIP() << "SDL's getenv on Windows returns one shared buffer: the "
                  "disk driver's delay would become its file's name";
#else
  UseDiskAudio();
  SDL_setenv("SDL_DISKAUDIODELAY", "100", 1);
  platform::AudioDma audio;
  StartRestarting(audio);
  platform::SdlAudioOut::Counts counts{};
  {
    platform::SdlAudioOut out(audio);
    std::string error;
    ASSERT_TRUE(out.Open(error)) << error;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
      counts = out.FeederCounts();
      if (counts.requests >= 8 && counts.wakeUps >= 2) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    ASSERT_TRUE(out.Stop());
    counts = out.FeederCounts();
  }
  unsetenv("SDL_DISKAUDIODELAY");
  EXPECT_GE(counts.wakeUps, 2u) << counts.requests << " buffers taken";
  EXPECT_LE(counts.wakeUps, counts.requests);
  // The ring was topped up from the DMA after its first fill of two blocks.
  EXPECT_GE(completions, 3);
#endif
}

TEST(WindowAudio, FramesBecomeLeftThenRightSamples) {
  Sint16 samples[2];
  platform::SdlAudioOut::ToSamples(0x7fff8000u, samples);
  EXPECT_EQ(samples[0], 32767);
  EXPECT_EQ(samples[1], -32768);
  platform::SdlAudioOut::ToSamples(0xffff0001u, samples);
  EXPECT_EQ(samples[0], -1);
  EXPECT_EQ(samples[1], 1);
}

}  // namespace
