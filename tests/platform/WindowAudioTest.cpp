// The window face's sound path without a sound card: SDL's "disk" driver
// plays into /dev/null at the real rate, on SDL's own audio thread.

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "AudioDma.h"
#include "SdlAudioOut.h"

namespace {

platform::AudioDma* dma = nullptr;
std::atomic<int> completions{0};
std::atomic<bool> onOtherThread{false};
std::thread::id mainThread;
alignas(32) u32 block[2048];

void Restart() {
  if (std::this_thread::get_id() != mainThread) onOtherThread = true;
  ++completions;
  dma->Stop();
  dma->Init(block, sizeof block);
  dma->Start();
}

TEST(WindowAudio, DeviceCallbackCompletesBlocksOnTheAudioThread) {
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  mainThread = std::this_thread::get_id();
  platform::AudioDma audio;
  dma = &audio;
  audio.RegisterCallback(Restart);
  audio.Init(block, sizeof block);
  audio.Start();
  {
    platform::SdlAudioOut out(audio);
    std::string error;
    ASSERT_TRUE(out.Open(error)) << error;
    // 2048 frames are 43 ms; the test goes on at the third, and a slow or
    // loaded machine (ThreadSanitizer, parallel tests) gets a minute.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (completions < 3 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  EXPECT_GE(completions, 3);
  EXPECT_TRUE(onOtherThread);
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
