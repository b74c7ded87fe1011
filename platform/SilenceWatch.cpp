/*
 * Measures the run of silent frames across successive blocks.
 */
#include "SilenceWatch.h"

namespace platform {

SilenceWatch::SilenceWatch(size_t letGo) : letGoFrames(letGo) {}

bool SilenceWatch::Heard(const u32* from, size_t count) {
  size_t end = count;
  while (end > 0 && from[end - 1] == 0) --end;
  // With 100 frames, a last sound at index 59 restarts the run at 40; no sound adds 100.
  silentFrames = end > 0 ? count - end : silentFrames + count;
  return silentFrames >= letGoFrames;
}

size_t SilenceWatch::FirstSound(const u32* from, size_t count) {
  size_t at = 0;
  while (at < count && from[at] == 0) ++at;
  return at;
}

}  // namespace platform
