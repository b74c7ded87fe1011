// The audio DMA's pace where no sound device takes its frames: how many
// 48 kHz frames are due since the clock was started, for a face that pulls
// the DMA at its retraces (the window without a device, the sound output
// while its device is opened or let go), so that the mixer's buffers are
// exchanged in real time as a device would have them exchanged.
//
// It deliberately plays nothing itself and keeps no grid of retraces:
// whoever asks plays what is due.
#pragma once

#include <chrono>
#include <cstddef>

#include "Console.h"

namespace platform {

class DmaClock {
 public:
  DmaClock() { Restart(); }

  // Counts from now, nothing due yet.
  void Restart();
  // The frames due since the last call (or Restart); after a long stall at
  // most a second's, so that a late retrace does not fire a storm of
  // completions.
  size_t Due();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point start;
  u64 counted = 0;  // frames handed out since start
};

}  // namespace platform
