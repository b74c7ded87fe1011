/*
 * Hands out a block of 4-byte frames piece by piece to whoever pulls them. One lock guards all the
 * state, and Play takes it afresh for each piece, so a block set or a stop made in between holds
 * from the next piece on.
 */
#include "AudioDma.h"

#include <algorithm>
#include <cstring>

namespace platform {

AIDCallback AudioDma::RegisterCallback(AIDCallback newCallback) {
  std::lock_guard<std::mutex> guard(lock);
  AIDCallback old = callback;
  callback = newCallback;
  return old;
}

void AudioDma::Init(const void* start, u32 lengthBytes) {
  std::lock_guard<std::mutex> guard(lock);
  block = static_cast<const u32*>(start);
  // A null start leaves no frames, which Play treats as silence; bytes beyond the last whole frame
  // are dropped.
  frames = start ? lengthBytes / 4 : 0;
  position = 0;
}

void AudioDma::Start() {
  std::lock_guard<std::mutex> guard(lock);
  running = true;
  position = 0;
}

void AudioDma::Stop() {
  std::lock_guard<std::mutex> guard(lock);
  running = false;
}

bool AudioDma::Running() {
  std::lock_guard<std::mutex> guard(lock);
  return running;
}

u32 AudioDma::FramesLeft() {
  std::lock_guard<std::mutex> guard(lock);
  return (running && block && frames) ? frames - position : 0;
}

void AudioDma::Play(u32* out, size_t count) {
  while (count > 0) {
    AIDCallback finished = nullptr;
    bool blockDone = false;
    size_t take = count;
    {
      std::lock_guard<std::mutex> guard(lock);
      if (running && block && frames) {
        // A piece ends at the block's end: with 100 frames left and 250 wanted, 100 are copied,
        // the completion runs, and the loop goes on for the other 150.
        take = std::min<size_t>(count, frames - position);
        if (out) std::memcpy(out, block + position, take * sizeof(u32));
        position += static_cast<u32>(take);
        if (position == frames) {
          position = 0;
          blockDone = true;
          finished = callback;
        }
      } else if (out) {
        // take still equals count here, so the silence fills the rest and ends the loop.
        std::fill(out, out + count, 0u);
      }
    }
    if (out) out += take;
    count -= take;
    // Outside the lock: the program's handler stops and restarts us and takes
    // its own mutex, which it also holds around its calls into us.
    if (blockDone && finished) finished();
  }
}

void AudioDma::Reset() {
  std::lock_guard<std::mutex> guard(lock);
  block = nullptr;
  frames = 0;
  position = 0;
  running = false;
  callback = nullptr;
}

}  // namespace platform
