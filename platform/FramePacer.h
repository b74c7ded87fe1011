// Paces a frame loop at the console's 60 retraces a second where nothing
// else does: no vertical blank holds the loop back (the software renderer
// presents at once), so the retrace is a wait on a clock.
//
// Retraces fall on a grid of exact 60ths of a second from an anchor, so the
// loop never runs faster than 60 a second however cheap its frames are. A
// frame that ends past its retrace does not wait, and the grid starts again
// from that moment: a slow frame is a dropped retrace, never followed by a
// burst of short frames catching up. It deliberately knows nothing of
// windows or of what a frame does; the clock is given, so that a test can
// drive it with time of its own.
#pragma once

#include <cstdint>

namespace platform {

// Time in nanoseconds on a monotonic clock, and a wait until a moment on it.
class PacerClock {
 public:
  virtual ~PacerClock() = default;
  virtual int64_t Now() = 0;
  virtual void SleepUntil(int64_t moment) = 0;
};

// The process's steady clock and a real sleep.
class SteadyPacerClock : public PacerClock {
 public:
  int64_t Now() override;
  void SleepUntil(int64_t moment) override;
};

class FramePacer {
 public:
  static constexpr int64_t kRetracesPerSecond = 60;
  static constexpr int64_t kSecond = 1000000000;

  // The clock must outlive the pacer. The grid is anchored now.
  explicit FramePacer(PacerClock& clock);

  // Returns at the next retrace: the next 60th of a second on the grid, or
  // at once (and the grid anchored anew) when that one has passed. True
  // when it slept.
  bool WaitForRetrace();

 private:
  int64_t Due() const;

  PacerClock& clock;
  int64_t anchor;
  int64_t retracesSinceAnchor = 0;
};

}  // namespace platform
