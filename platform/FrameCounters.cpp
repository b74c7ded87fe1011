#include "FrameCounters.h"

namespace platform {

FrameCounters::~FrameCounters() {
  if (file) std::fclose(file);
}

bool FrameCounters::ReportTo(const std::string& path) {
  if (file) std::fclose(file);
  file = std::fopen(path.c_str(), "a");
  return file != nullptr;
}

// A loop that ran ahead of the clock would end more frames than 60 a
// second since the first one; a late one ends fewer, which is no fault.
void FrameCounters::EndFrame(Clock::time_point now) {
  if (frames == 0) first = now;
  ++frames;
  auto elapsed =
      std::chrono::duration_cast<std::chrono::microseconds>(now - first);
  long due = static_cast<long>(elapsed.count() * 60 / 1000000) + 1;
  if (frames - due > mostAhead) mostAhead = frames - due;
  ++block.frames;
  if (block.frames < kBlockFrames) return;
  Write();
  block = Block();
}

// One line a block:
// "frames 60 drawn D presented P pixels N waits W ahead A sent S".
void FrameCounters::Write() {
  if (!file) return;
  std::fprintf(file,
               "frames %ld drawn %ld presented %ld pixels %ld waits %ld ahead "
               "%ld sent %ld\n",
               block.frames, block.drawn, block.presented, block.pixels,
               block.waits, mostAhead, block.sent);
  std::fflush(file);
}

}  // namespace platform
