// The window face's sound path without a sound card: SDL's "disk" driver
// plays into /dev/null at the real rate, and the blocks are completed on an
// audio thread, or on the frame clock while the device is let go.
// ThreadSanitizer (the tsan run) judges the lock order and the ring's
// handing over between the clock and the feeder.

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "AudioDma.h"
#include "Console.h"
#include "SdlAudioOut.h"
#include "SilenceWatch.h"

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
      counts = out.DeviceCounts();
      if (counts.requests >= 8 && counts.wakeUps >= 2) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    ASSERT_TRUE(out.Stop());
    counts = out.DeviceCounts();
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

// Runs of frames shown to a watch that lets go after 4 silent frames in a
// row; 1 is a frame of sound.
struct Heard {
  std::vector<u32> frames;
  bool letGo;
};

TEST(SilenceWatch, LetsGoAfterEnoughSilenceInARowAndFindsTheFirstSound) {
  const std::vector<Heard> runs = {
      {{0, 0, 0}, false},     // three of four
      {{0}, true},            // the fourth, in another run
      {{0, 0}, true},         // still silence
      {{0, 1, 0, 0}, false},  // a sound starts the count again
      {{0, 0}, true},         // four since the sound
      {{1}, false},           // a sound at a run's end
      {{}, false},            // nothing given changes nothing
      {{0, 0, 0, 0, 0}, true},
  };
  platform::SilenceWatch watch(4);
  for (size_t i = 0; i < runs.size(); ++i) {
    const Heard& run = runs[i];
    EXPECT_EQ(watch.Heard(run.frames.data(), run.frames.size()), run.letGo)
        << "run " << i;
  }
  watch.Restart();
  const u32 three[] = {0, 0, 0};
  EXPECT_FALSE(watch.Heard(three, 3)) << "restarted: the count begins anew";

  const u32 frames[] = {0, 0, 0x00010000u, 0};
  EXPECT_EQ(platform::SilenceWatch::FirstSound(frames, 4), 2u);
  EXPECT_EQ(platform::SilenceWatch::FirstSound(frames, 2), 2u);
  EXPECT_EQ(platform::SilenceWatch::FirstSound(frames + 2, 2), 0u);
  EXPECT_EQ(platform::SilenceWatch::FirstSound(frames, 0), 0u);
}

// The DMA plays a row's blocks in turn (then silence for ever), each of
// 2048 frames: sound, silence, or silence whose second half is sound.
enum Block { kSilence, kSound, kHalfSound };
struct Row {
  const char* name;
  std::vector<Block> blocks;
  u32 opens;
  u32 letGos;
};

constexpr size_t kBlockFrames = 2048;
// Longer than two blocks (and than the output's ring, the least it takes):
// three silent blocks let the device go, two do not.
constexpr size_t kTestLetGoFrames = 5000;
alignas(32) u32 blocks[3][kBlockFrames];
const std::vector<Block>* playing = nullptr;
std::atomic<size_t> blocksStarted{0};

void NextBlockOfTheRow() {
  const size_t next = blocksStarted++;
  const Block which = next < playing->size() ? (*playing)[next] : kSilence;
  dma->Stop();
  dma->Init(blocks[which], sizeof blocks[which]);
  dma->Start();
}

void FillBlocks() {
  for (size_t i = 0; i < kBlockFrames; ++i) {
    blocks[kSilence][i] = 0;
    blocks[kSound][i] = 0x01000100u + static_cast<u32>(i);
    blocks[kHalfSound][i] = i < kBlockFrames / 2 ? 0 : blocks[kSound][i];
  }
}

u32 SoundFramesOf(const std::vector<Block>& row) {
  u32 sound = 0;
  for (Block block : row) {
    sound += block == kSound       ? kBlockFrames
             : block == kHalfSound ? kBlockFrames / 2
                                   : 0;
  }
  return sound;
}

// The test is the window face: it plays the DMA on the frame clock while
// the device is let go. Every frame of sound must reach the device once,
// none lost or played twice, and a device brought back by a sound must be
// given that sound first, no silence queued before it: the sound is then
// as late as the device's opening and the retrace that found it. Three
// silent blocks after the row's last, each count must be the row's.
TEST(WindowAudio, LetsTheDeviceGoInSilenceAndBringsItBackForASound) {
  UseDiskAudio();
  FillBlocks();
  const std::vector<Row> rows = {
      {"silence only: let go once", {kSilence}, 1, 1},
      {"a sound in the silence", {kSilence, kSilence, kSilence, kSound}, 2, 2},
      {"a sound at the start",
       {kSound, kSilence, kSilence, kSilence, kSound},
       2,
       2},
      {"sounds closer than the let-go keep the device",
       {kSilence, kSilence, kSilence, kSound, kSilence, kSilence, kSound,
        kSound},
       2,
       2},
      {"a sound from the middle of a block",
       {kSilence, kSilence, kSilence, kHalfSound, kSilence, kSilence, kSilence,
        kHalfSound},
       3,
       3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    platform::AudioDma audio;
    dma = &audio;
    playing = &row.blocks;
    blocksStarted = 1;
    audio.RegisterCallback(NextBlockOfTheRow);
    audio.Init(blocks[row.blocks[0]], sizeof blocks[0]);
    audio.Start();
    platform::SdlAudioOut::Counts counts{};
    {
      platform::SdlAudioOut out(audio, kTestLetGoFrames);
      std::string error;
      ASSERT_TRUE(out.Open(error)) << error;
      const size_t settled = row.blocks.size() + 3;
      auto deadline =
          std::chrono::steady_clock::now() + std::chrono::seconds(30);
      do {
        ASSERT_NE(out.PlayOnFrameClock(error), platform::SdlAudioOut::kFailed)
            << error;
        counts = out.DeviceCounts();
        if (blocksStarted > settled && counts.letGos >= row.letGos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      } while (std::chrono::steady_clock::now() < deadline);
      ASSERT_TRUE(out.Stop()) << "the feeder was busy with the device";
      counts = out.DeviceCounts();
    }
    EXPECT_GT(blocksStarted, row.blocks.size() + 3) << "the row was not played";
    EXPECT_EQ(counts.opens, row.opens);
    EXPECT_EQ(counts.letGos, row.letGos);
    EXPECT_EQ(counts.soundFrames, SoundFramesOf(row.blocks));
    EXPECT_EQ(counts.silenceBeforeSound, 0u);
  }
}

}  // namespace
