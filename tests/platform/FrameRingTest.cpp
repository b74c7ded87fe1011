// The ring between the sound feeder and the device's callback: frames come
// out in the order they went in, across the ring's end, and neither side
// takes more than the other left it. ThreadSanitizer (the tsan run) judges
// the two-thread case.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "FrameRing.h"

namespace {

// One step on a ring of 5: write or read count frames, of which taken were.
struct Step {
  bool write;
  size_t count;
  size_t taken;
};

TEST(FrameRing, TakesWhatTheOtherSideLeftInOrderAcrossTheEnd) {
  const std::vector<Step> steps = {
      {false, 3, 0},                               // empty: nothing to read
      {true, 3, 3},  {false, 2, 2}, {true, 6, 4},  // round the end, up to full
      {true, 1, 0},                                // full: no room
      {false, 9, 5}, {true, 5, 5},  {false, 5, 5},
  };
  platform::FrameRing ring(5);
  u32 next = 0;
  u32 expected = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    std::vector<u32> frames(step.count);
    if (step.write) {
      for (size_t k = 0; k < step.count; ++k) frames[k] = next + k;
      ASSERT_EQ(ring.Write(frames.data(), step.count), step.taken) << i;
      next += step.taken;
    } else {
      ASSERT_EQ(ring.Read(frames.data(), step.count), step.taken) << i;
      for (size_t k = 0; k < step.taken; ++k) {
        ASSERT_EQ(frames[k], expected++) << "step " << i << " frame " << k;
      }
    }
    EXPECT_EQ(ring.Ready(), next - expected) << i;
    EXPECT_EQ(ring.Room(), 5 - (next - expected)) << i;
  }
}

// Uneven pieces on both sides, so that every slot is reused at every
// offset; a frame read before it was written, or overwritten before it was
// read, breaks the count.
TEST(FrameRing, TwoThreadsPassEveryFrameOnceInOrder) {
  constexpr u32 kFrames = 200000;
  platform::FrameRing ring(61);
  std::thread writer([&ring] {
    std::vector<u32> piece(17);
    u32 next = 0;
    while (next < kFrames) {
      size_t count = std::min<size_t>(piece.size(), kFrames - next);
      for (size_t k = 0; k < count; ++k) piece[k] = next + k;
      next += ring.Write(piece.data(), count);
      std::this_thread::yield();
    }
  });
  std::vector<u32> piece(23);
  u32 expected = 0;
  size_t wrong = 0;
  while (expected < kFrames) {
    size_t got = ring.Read(piece.data(), piece.size());
    for (size_t k = 0; k < got; ++k) wrong += piece[k] != expected++;
    std::this_thread::yield();
  }
  writer.join();
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(ring.Ready(), 0u);
}

}  // namespace
