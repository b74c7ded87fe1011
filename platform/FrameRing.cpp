#include "FrameRing.h"

#include <algorithm>

namespace platform {

FrameRing::FrameRing(size_t capacity) : frames(capacity) {}

size_t FrameRing::Room() const {
  return frames.size() - (written.load(std::memory_order_relaxed) -
                          read.load(std::memory_order_acquire));
}

size_t FrameRing::Ready() const {
  return written.load(std::memory_order_acquire) -
         read.load(std::memory_order_relaxed);
}

// The frames are in place before the count that shows them is stored, and
// a slot is reused only after the reader's count says it was taken.
size_t FrameRing::Write(const u32* from, size_t count) {
  const size_t at = written.load(std::memory_order_relaxed);
  const size_t take = std::min(count, Room());
  for (size_t i = 0; i < take; ++i) frames[(at + i) % frames.size()] = from[i];
  written.store(at + take, std::memory_order_release);
  return take;
}

size_t FrameRing::Read(u32* to, size_t count) {
  const size_t at = read.load(std::memory_order_relaxed);
  const size_t take = std::min(count, Ready());
  for (size_t i = 0; i < take; ++i) to[i] = frames[(at + i) % frames.size()];
  read.store(at + take, std::memory_order_release);
  return take;
}

void FrameRing::Drop() {
  read.store(written.load(std::memory_order_acquire),
             std::memory_order_release);
}

}  // namespace platform
