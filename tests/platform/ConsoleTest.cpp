// The console services on the headless face: controller reads, the clock,
// the audio DMA's cadence and mutexes.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Console.h"
#include "HeadlessConsole.h"
#include "HeadlessFace.h"
#include "SpriteKit.h"

namespace {

// Drives input, time and sound by hand through the platform::headless functions and checks what
// the console calls report back. The fixture sets up a headless face and the controllers before
// each test. Input put in by a test shows only after the next read or scan, and the clock and the
// audio move on as frames are flushed or waited for, so no test depends on real time. The audio
// test shares the completion counter and the two blocks below with its callback.
class Console : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running. The 640 by 480 resolution is what lets
  // pointer positions be read back unchanged later.
  void SetUp() override {
    ASSERT_TRUE(platform::UseHeadlessFace(platform::HeadlessOptions{}));
    WPAD_Init();
    WPAD_SetDataFormat(WPAD_CHAN_ALL, WPAD_FMT_BTNS_ACC_IR);
    WPAD_SetVRes(WPAD_CHAN_ALL, 640, 480);
    PAD_Init();
  }
  struct Read {
    u32 down;
    u32 held;
  };
  // Each call is one new read, so a down bit reported by one Scan is gone in the next; take both
  // values from the same result.
  Read Scan() {
    WPAD_ReadPending(WPAD_CHAN_ALL, nullptr);
    return {WPAD_ButtonsDown(0), WPAD_ButtonsHeld(0)};
  }
};

TEST_F(Console, DownOnlyInTheFirstReadHeldUntilReleased) {
  EXPECT_EQ(Scan().held, 0u) << "nothing is held at the start";
  platform::headless::PressRemote(WPAD_BUTTON_A);
  struct Step {
    const char* what;
    void (*before)();
    u32 down;
    u32 held;
  };
  // The steps run in order on one console and build on each other: "released" lets go of the A
  // that "pressed" put down. A tap needs no release, being held for exactly one read.
  const Step steps[] = {
      {"pressed", [] {}, WPAD_BUTTON_A, WPAD_BUTTON_A},
      {"still held", [] {}, 0, WPAD_BUTTON_A},
      {"released", [] { platform::headless::ReleaseRemote(WPAD_BUTTON_A); }, 0,
       0},
      {"tap", [] { platform::headless::TapRemote(WPAD_BUTTON_HOME); },
       WPAD_BUTTON_HOME, WPAD_BUTTON_HOME},
      {"after the tap", [] {}, 0, 0},
      {"press and release between reads",
       [] {
         platform::headless::PressRemote(WPAD_BUTTON_B);
         platform::headless::ReleaseRemote(WPAD_BUTTON_B);
       },
       WPAD_BUTTON_B, WPAD_BUTTON_B},
      {"pressing a held button again is no new down",
       [] {
         platform::headless::PressRemote(WPAD_BUTTON_2);
         platform::headless::PressRemote(WPAD_BUTTON_2);
       },
       WPAD_BUTTON_2, WPAD_BUTTON_2},
      {"", [] { platform::headless::PressRemote(WPAD_BUTTON_2); }, 0,
       WPAD_BUTTON_2},
  };
  for (const Step& step : steps) {
    step.before();
    Read read = Scan();
    EXPECT_EQ(read.down, step.down) << step.what;
    EXPECT_EQ(read.held, step.held) << step.what;
    // The data record has to agree with the button call for the same read.
    EXPECT_EQ(WPAD_Data(0)->btns_d, step.down) << step.what;
  }
}

TEST_F(Console, GameCubePadHasTheSameRule) {
  platform::headless::PressPad(PAD_BUTTON_A);
  PAD_ScanPads();
  EXPECT_EQ(PAD_ButtonsDown(0), PAD_BUTTON_A);
  EXPECT_EQ(PAD_ButtonsHeld(0), PAD_BUTTON_A);
  PAD_ScanPads();
  EXPECT_EQ(PAD_ButtonsDown(0), 0);
  EXPECT_EQ(PAD_ButtonsHeld(0), PAD_BUTTON_A);
  EXPECT_EQ(PAD_ButtonsHeld(1), 0) << "no controller on port 1";
  // Both changes land before one scan: Z counts as down and held though it was only tapped, while
  // A is already gone.
  platform::headless::TapPad(PAD_TRIGGER_Z);
  platform::headless::ReleasePad(PAD_BUTTON_A);
  PAD_ScanPads();
  EXPECT_EQ(PAD_ButtonsDown(0), PAD_TRIGGER_Z);
  EXPECT_EQ(PAD_ButtonsHeld(0), PAD_TRIGGER_Z);
}

TEST_F(Console, PointerAndRemoteConnection) {
  Scan();
  EXPECT_EQ(WPAD_Data(0)->ir.valid, 0) << "the pointer starts off the screen";
  EXPECT_EQ(WPAD_Probe(0, nullptr), WPAD_ERR_NONE);
  platform::headless::SetPointer(240, 230);
  Scan();
  EXPECT_EQ(WPAD_Data(0)->ir.valid, 1);
  EXPECT_FLOAT_EQ(WPAD_Data(0)->ir.x, 240);
  EXPECT_FLOAT_EQ(WPAD_Data(0)->ir.y, 230);
  // The pointer stays where it was put; only the reporting scale changes, so 240 of 640 becomes
  // 120 of 320.
  WPAD_SetVRes(WPAD_CHAN_ALL, 320, 240);
  Scan();
  EXPECT_FLOAT_EQ(WPAD_Data(0)->ir.x, 120) << "reports in the asked resolution";

  // A is never released, so it reads as not held while the remote is away and as held again once
  // it is back.
  platform::headless::PressRemote(WPAD_BUTTON_A);
  platform::headless::SetRemoteConnected(false);
  Scan();
  // Starts at a value other than 0, so that the 0 expected below shows the probe wrote it.
  u32 type = 7;
  EXPECT_EQ(WPAD_Probe(0, &type), WPAD_ERR_NO_CONTROLLER);
  EXPECT_EQ(type, 0u);
  EXPECT_EQ(WPAD_ButtonsHeld(0), 0u);
  EXPECT_EQ(WPAD_Data(0)->ir.valid, 0);
  // Channel 1 exists but has no remote, whereas 4 is outside the range, which gives a different
  // error and null data.
  EXPECT_EQ(WPAD_Probe(1, nullptr), WPAD_ERR_NO_CONTROLLER);
  EXPECT_EQ(WPAD_Probe(4, nullptr), WPAD_ERR_BAD_CHANNEL);
  EXPECT_EQ(WPAD_Data(4), nullptr);
  platform::headless::SetRemoteConnected(true);
  Scan();
  EXPECT_EQ(WPAD_ButtonsHeld(0), WPAD_BUTTON_A);
}

TEST_F(Console, ScansAreCounted) {
  // Compared as a difference; a remote read and a pad scan add one each to the same count.
  long before = platform::headless::ScanCount();
  WPAD_ReadPending(WPAD_CHAN_ALL, nullptr);
  PAD_ScanPads();
  EXPECT_EQ(platform::headless::ScanCount(), before + 2);
}

TEST_F(Console, ClockAdvancesOneFramePerRetrace) {
  wsp::GameWindow window;
  window.InitVideo();
  EXPECT_EQ(gettime(), 0u);
  window.Flush();
  EXPECT_EQ(gettime(), TB_TICKS_PER_FRAME);
  EXPECT_EQ(platform::headless::FrameNumber(), 1);
  VIDEO_WaitVSync();
  EXPECT_EQ(gettime(), 2 * TB_TICKS_PER_FRAME);
  EXPECT_EQ(platform::headless::FrameNumber(), 2);
  // At 60 frames a second this makes 60,750,000 ticks a second.
  EXPECT_EQ(TB_TICKS_PER_FRAME, 1012500u);
}

// A test that installs a face of its own destroys the headless one; asking
// for the headless face again makes a new one, started afresh, rather than
// restarting the one destroyed, and until then the headless console's
// functions see no headless face.
TEST_F(Console, AskedForAgainAfterAnotherFaceTheHeadlessFaceIsANewOne) {
  wsp::GameWindow window;
  window.InitVideo();
  window.Flush();
  ASSERT_EQ(platform::headless::FrameNumber(), 1);
  // Installed directly and not through UseHeadlessFace, so the frame number falls back from 1 to
  // 0.
  platform::InstallFace(new platform::HeadlessFace);
  EXPECT_EQ(platform::headless::FrameNumber(), 0);
  ASSERT_TRUE(platform::UseHeadlessFace(platform::HeadlessOptions{}));
  EXPECT_EQ(platform::headless::FrameNumber(), 0);
  window.InitVideo();
  window.Flush();
  EXPECT_EQ(platform::headless::FrameNumber(), 1);
  EXPECT_EQ(platform::headless::ShownPixels().size(), 640u * 480u * 4u);
}

std::atomic<int> completions{0};
// One word is one stereo sample: 96000 words at 800 a frame last 120 frames.
alignas(32) u32 blockA[96000];
alignas(32) u32 blockB[96000];

// Like the mixer: stop, queue the other block, start.
void SwapBlocks() {
  // Counting comes first because the count picks the block: the test starts on blockA, completion
  // 1 is odd and queues blockB, completion 2 queues blockA.
  ++completions;
  AUDIO_StopDMA();
  AUDIO_InitDMA(completions % 2 ? blockB : blockA, sizeof blockA);
  AUDIO_StartDMA();
}

TEST_F(Console, DmaCompletesOneBlockEvery120Frames) {
  // Different fills, neither of them zero, tell the blocks apart from each other and from silence
  // in what was played.
  for (u32 i = 0; i < 96000; ++i) {
    blockA[i] = 0x00010002u;
    blockB[i] = 0xfffe7fffu;
  }
  completions = 0;
  AUDIO_Init(nullptr);
  AUDIO_SetDSPSampleRate(AI_SAMPLERATE_48KHZ);
  AUDIO_RegisterDMACallback(SwapBlocks);
  AUDIO_InitDMA(blockA, sizeof blockA);
  AUDIO_StartDMA();
  EXPECT_TRUE(platform::headless::IsDMARunning());
  for (int frame = 1; frame <= 360; ++frame) {
    VIDEO_WaitVSync();
    // Integer division: 0 up to frame 119, 1 from frame 120, 3 at frame 360.
    EXPECT_EQ(completions, frame / 120) << "after frame " << frame;
  }
  // A reference, so the later size and back checks see audio added after this point.
  const std::vector<u32>& played = platform::headless::PlayedAudio();
  ASSERT_EQ(played.size(), 360u * 800);
  EXPECT_EQ(played[0], 0x00010002u);
  EXPECT_EQ(played[96000], 0xfffe7fffu) << "the queued block follows at once";
  EXPECT_EQ(played[2 * 96000], 0x00010002u);

  // Three blocks are done by now; this finishes the fourth without waiting 120 frames.
  platform::headless::CompleteDMABlock();
  EXPECT_EQ(completions, 4);
  EXPECT_EQ(played.size(), 4u * 96000);
  AUDIO_StopDMA();
  platform::headless::CompleteDMABlock();
  EXPECT_EQ(completions, 4) << "a stopped DMA completes nothing";
  VIDEO_WaitVSync();
  EXPECT_EQ(played.back(), 0u) << "silence while stopped";
}

TEST_F(Console, RecursiveMutexLocksTwiceAndExcludesOthers) {
  mutex_t m = LWP_MUTEX_NULL;
  ASSERT_EQ(LWP_MutexInit(&m, true), 0);
  ASSERT_NE(m, LWP_MUTEX_NULL);
  EXPECT_EQ(LWP_MutexLock(m), 0);
  EXPECT_EQ(LWP_MutexLock(m), 0);
  std::atomic<bool> otherHeld{false};
  std::thread other([&] {
    LWP_MutexLock(m);
    otherHeld = true;
    LWP_MutexUnlock(m);
  });
  EXPECT_EQ(LWP_MutexUnlock(m), 0);
  // Must be checked before the second unlock, after which the other thread may take the mutex at
  // any moment.
  EXPECT_FALSE(otherHeld) << "one level is still held";
  EXPECT_EQ(LWP_MutexUnlock(m), 0);
  // Joining first guarantees that the thread has set the flag and let go of the mutex before it is
  // destroyed.
  other.join();
  EXPECT_TRUE(otherHeld);
  EXPECT_EQ(LWP_MutexDestroy(m), 0);
  EXPECT_NE(LWP_MutexLock(m), 0) << "a destroyed handle is refused";
  EXPECT_NE(LWP_MutexLock(LWP_MUTEX_NULL), 0);
}

}  // namespace
