// Frame timing: once per frame, how many target frame periods the frame just
// ended took (the speed factor), with the measured frame rate, its lowest
// value since start and the frame time in seconds; and, around the window
// flush, how long the flush took.
//
// Plain data read directly by its owner. All arithmetic is single precision
// on ticks of the console's time base. It measures only: it never waits,
// sleeps or paces the loop (the retrace in the flush does that).
#pragma once

#include <cstdint>

class KelFrameRate {
 public:
  // Starts timing against tfps frames per second; the first SetSpeedFactor
  // measures from here.
  void Init(float tfps);

  // Called first in every frame: closes the frame that just ended.
  void SetSpeedFactor();

  // Called right before and right after the window flush.
  void MeasPreFlush();
  void MeasPostFlush();

  float targetfps = 0.0f;
  int64_t llLastCurrentTicks = 0;
  int64_t llCurrentTicks = 0;
  // Kept by design and unused: every figure below but fspeedfactor.
  // Between the two flush calls the time stamp before the flush; after
  // MeasPostFlush the flush's duration in ticks.
  int64_t llFlushLastTicks = 0;
  float fps = 0.0f;
  float fMinFPS = 999.0f;  // lowest fps since Init
  float fspeedfactor = 1.0f;
  float fFrameTimeDelta = 0.0f;  // seconds; 0 or less when the clock stood
};
