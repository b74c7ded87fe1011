/*
 * Checks the frame timer against a clock that moves only when a test waits for a retrace, so frame
 * lengths are whole periods and results can be compared exactly. A test calls Init, lets some
 * retraces pass and calls SetSpeedFactor, which measures the time since the previous call, or
 * since Init for the first one. The flush timer is separate and needs its two calls in pairs
 * around the wait.
 */
#include <gtest/gtest.h>

#include "Console.h"
#include "HeadlessConsole.h"
#include "KelFrameRate.h"

namespace {

// The headless clock moves exactly one frame period per retrace and stands
// still otherwise, so waiting n retraces makes a frame of n periods.
void WaitFrames(int n) {
  for (int i = 0; i < n; ++i) VIDEO_WaitVSync();
}

TEST(FrameRate, SpeedFactorOfOneFrame) {
  struct Case {
    float target;
    int retraces;  // frame length in 1/60 s periods
    // The speed is the target rate over the measured one: a target of 30 with 4 retraces runs at
    // 60 / 4 = 15 fps, so the speed is 30 / 15 = 2.
    float speed, fps, seconds;
  };
  const Case cases[] = {
      {60.0f, 1, 1.0f, 60.0f, 1.0f / 60.0f},
      {60.0f, 2, 2.0f, 30.0f, 1.0f / 30.0f},
      {60.0f, 3, 3.0f, 20.0f, 1.0f / 20.0f},
      // the clock did not move: treated as one period, time delta 0
      {60.0f, 0, 1.0f, 60.0f, 0.0f},
      {30.0f, 1, 0.5f, 60.0f, 1.0f / 60.0f},
      {30.0f, 4, 2.0f, 15.0f, 1.0f / 15.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.target << " fps, " << c.retraces << " retraces");
    KelFrameRate fr;
    fr.Init(c.target);
    fr.SetSpeedFactor();  // starts a fresh frame
    WaitFrames(c.retraces);
    fr.SetSpeedFactor();
    EXPECT_EQ(fr.fspeedfactor, c.speed);
    EXPECT_EQ(fr.fps, c.fps);
    EXPECT_EQ(fr.fFrameTimeDelta, c.seconds);
    EXPECT_EQ(fr.llLastCurrentTicks, fr.llCurrentTicks);
  }
}

TEST(FrameRate, FirstFrameIsMeasuredFromInit) {
  KelFrameRate fr;
  // The clock stands still between this reading and Init, so both see the same tick.
  const int64_t llAtInit = static_cast<int64_t>(gettime());
  fr.Init(60.0f);
  WaitFrames(2);
  fr.SetSpeedFactor();
  EXPECT_EQ(fr.fspeedfactor, 2.0f);
  EXPECT_EQ(fr.fps, 30.0f);
  EXPECT_EQ(fr.llCurrentTicks - llAtInit,
            2 * static_cast<int64_t>(TB_TICKS_PER_FRAME));
}

TEST(FrameRate, ClockGoingBackCountsAsOnePeriod) {
  KelFrameRate fr;
  fr.Init(60.0f);
  // Puts the previous frame one period ahead of the clock, so the next difference is negative.
  fr.llLastCurrentTicks += static_cast<int64_t>(TB_TICKS_PER_FRAME);
  fr.SetSpeedFactor();
  EXPECT_EQ(fr.fspeedfactor, 1.0f);
  EXPECT_EQ(fr.fps, 60.0f);
  EXPECT_EQ(fr.fFrameTimeDelta, -1.0f / 60.0f);  // from the raw difference
}

TEST(FrameRate, LowestRateStartsAt999AndNeverRises) {
  KelFrameRate fr;
  fr.Init(60.0f);
  EXPECT_EQ(fr.fMinFPS, 999.0f);
  const struct {
    int retraces;
    // A frame of 0 retraces counts as 60 fps, so it leaves the minimum alone.
    float minFps;
  } frames[] = {{1, 60.0f}, {0, 60.0f}, {2, 30.0f},
                {1, 30.0f}, {3, 20.0f}, {1, 20.0f}};
  for (const auto& f : frames) {
    WaitFrames(f.retraces);
    fr.SetSpeedFactor();
    EXPECT_EQ(fr.fMinFPS, f.minFps) << "after a frame of " << f.retraces;
  }
  fr.Init(60.0f);
  EXPECT_EQ(fr.fMinFPS, 999.0f);
}

TEST(FrameRate, FlushDurationIsMeasuredInTicks) {
  KelFrameRate fr;
  fr.Init(60.0f);
  // The 0 after the 1 shows that each measurement replaces the last one; a running sum would still
  // hold one period.
  for (int retraces : {1, 0, 2}) {
    fr.MeasPreFlush();
    WaitFrames(retraces);
    fr.MeasPostFlush();
    EXPECT_EQ(fr.llFlushLastTicks,
              retraces * static_cast<int64_t>(TB_TICKS_PER_FRAME));
  }
}

}  // namespace
