#include "FramePacer.h"

#include <chrono>
#include <thread>

namespace platform {

int64_t SteadyPacerClock::Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SteadyPacerClock::SleepUntil(int64_t moment) {
  std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::nanoseconds(moment))));
}

FramePacer::FramePacer(PacerClock& pacerClock)
    : clock(pacerClock), anchor(pacerClock.Now()) {}

// Counted from the anchor rather than added up period by period, so that
// sixty retraces take exactly one second, not a rounded period sixty times.
int64_t FramePacer::Due() const {
  return anchor + retracesSinceAnchor * kSecond / kRetracesPerSecond;
}

bool FramePacer::WaitForRetrace() {
  ++retracesSinceAnchor;
  const int64_t due = Due();
  const int64_t now = clock.Now();
  if (now >= due) {
    anchor = now;
    retracesSinceAnchor = 0;
    return false;
  }
  clock.SleepUntil(due);
  return true;
}

}  // namespace platform
