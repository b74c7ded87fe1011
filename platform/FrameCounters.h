// What a window's frame loop did, counted as it goes and reported every 60
// frames as one line to a file a test or a benchmark reads: so a test can
// check that an idle window draws and shows nothing, that the loop wakes at
// most once a frame and never runs ahead of 60 frames a second, and that a
// changed frame shows only its changed rectangle, without timing anything
// itself. Counts, not seconds: a loaded machine makes frames late, never
// different.
//
// It deliberately knows nothing of SDL or of what is drawn, and measures no
// CPU; bench/window/measure.sh has those figures.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace platform {

class FrameCounters {
 public:
  using Clock = std::chrono::steady_clock;

  FrameCounters() = default;
  ~FrameCounters();
  FrameCounters(const FrameCounters&) = delete;
  FrameCounters& operator=(const FrameCounters&) = delete;

  // Starts the reports into path, appending; false when it cannot be
  // opened. Without a file nothing is written and the counts cost nothing
  // worth naming.
  bool ReportTo(const std::string& path);

  // Called by the face: a frame made on the canvas (not one drawn as the
  // frame on screen), the window presented with pixels canvas pixels
  // scaled into it and sent window pixels sent to the display, the loop
  // asleep until the next frame's deadline.
  void CountDrawn() { ++block.drawn; }
  void CountPresent(long pixels, long sent) {
    ++block.presented;
    block.pixels += pixels;
    block.sent += sent;
  }
  void CountWait() { ++block.waits; }
  // Once a frame, when it ends; at now. Writes the line of a full block.
  void EndFrame(Clock::time_point now);

  static constexpr long kBlockFrames = 60;

  struct Block {
    long frames = 0;
    long drawn = 0;
    long presented = 0;
    long pixels = 0;
    long waits = 0;
    long sent = 0;
  };
  // The block being counted, for a test of whoever counts.
  const Block& Counting() const { return block; }

 private:
  void Write();

  std::FILE* file = nullptr;
  Block block;
  long frames = 0;     // since the first frame
  long mostAhead = 0;  // the most frames ever ahead of a 60 Hz clock
  Clock::time_point first;
};

}  // namespace platform
