// A fixed ring of console frames between one writer and one reader on two
// threads, without a lock: the sound feeder writes what the audio DMA
// plays, and the sound device's callback reads it under the device's own
// lock, which nothing of the program may take.
//
// Each side may run at any moment against the other; the writer sees the
// room the reader has made and the reader the frames the writer has
// finished. Either side may pass to another thread (the frame clock writes
// while the device is let go) when something that orders the two threads,
// such as a lock both take, stands between them. It deliberately neither
// waits nor signals: whoever needs more frames or more room says so in its
// own way.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "Console.h"

namespace platform {

class FrameRing {
 public:
  explicit FrameRing(size_t capacity);
  FrameRing(const FrameRing&) = delete;
  FrameRing& operator=(const FrameRing&) = delete;

  // The writer's side: room for frames, and appending at most that many of
  // from[0..count); how many were taken.
  size_t Room() const;
  size_t Write(const u32* from, size_t count);

  // The reader's side: frames ready, and taking at most count of them
  // into to, oldest first; how many were taken.
  size_t Ready() const;
  size_t Read(u32* to, size_t count);
  // Also the reader's: every frame ready is taken and thrown away.
  void Drop();

  size_t Capacity() const { return frames.size(); }

 private:
  std::vector<u32> frames;
  // Frames ever written and ever read: only the writer stores the first and
  // only the reader the second, so each side's own count is exact and the
  // other's is at worst a little behind.
  std::atomic<size_t> written{0};
  std::atomic<size_t> read{0};
};

}  // namespace platform
