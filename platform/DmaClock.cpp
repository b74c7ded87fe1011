/*
 * Hands out the growth of a frame total derived from elapsed steady time.
 */
#include "DmaClock.h"

namespace platform {
namespace {
constexpr u64 kRate = 48000;
constexpr u64 kMostDue = kRate;
}  // namespace

void DmaClock::Restart() {
  start = Clock::now();
  counted = 0;
}

size_t DmaClock::Due() {
  auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                     Clock::now() - start)
                     .count();
  // Computed from the whole span, so rounding never accumulates: 1000 microseconds give 48 frames.
  u64 due = static_cast<u64>(elapsed) * kRate / 1000000;
  if (due <= counted) return 0;
  u64 frames = due - counted;
  // Frames beyond the cap count too, so they are dropped, not owed.
  counted = due;
  return static_cast<size_t>(frames < kMostDue ? frames : kMostDue);
}

}  // namespace platform
