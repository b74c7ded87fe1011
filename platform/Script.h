// Scripted input for the headless console: lines "FRAME VERB ARGS", compiled
// into timed controller events.
//
// FRAME counts the frame loop from 1; an event takes effect at that frame's
// controller scan. Two lines set up the run instead of giving input:
// "0 seed N" (the random seed the session ran with, so that a recorded
// session replays as it was) and "FRAME end" (the session ended there, as
// the close button ends it; nothing may follow). '#' starts a comment.
// Parsing stops at the first bad line with "FILE:LINE: reason", so that a
// run never starts on a half-read script; a line longer than kMaxLineBytes
// is refused as soon as the limit is passed, and the reason quotes
// offending words escaped and cut. A UTF-8 byte-order mark at the start is
// skipped. It deliberately has no loops, labels or
// waits: one line, one event.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "Console.h"

namespace platform {

struct ScriptEvent {
  enum Kind {
    kPointer,
    kPointerOff,
    kRemoteOff,
    kRemoteOn,
    kPress,
    kRelease,
    kTap
  };
  long frame;
  Kind kind;
  bool gameCube;  // the button is on GameCube port 0, not on the remote
  u32 mask;
  f32 x;
  f32 y;
};

class Script {
 public:
  // path "-" reads standard input, which must be open for reading. On
  // failure error holds FILE:LINE: reason.
  bool Load(const std::string& path, std::string& error);
  // maxBytes: the most the script may hold (tests give less).
  bool Parse(std::istream& in, const std::string& name, std::string& error,
             size_t maxBytes = kMaxBytes);

  // Events in file order, which is also frame order.
  const std::vector<ScriptEvent>& Events() const { return events; }
  bool HasSeed() const { return hasSeed; }
  unsigned Seed() const { return seed; }
  // The frame of the end line; -1 without one.
  long EndFrame() const { return endFrame; }

  // The script's name of one button (a single bit of a remote's or the
  // GameCube pad's mask), as a recorder writes it; nullptr for a button
  // scripts cannot name.
  static const char* ButtonName(bool gameCube, u32 mask);

  // Bytes a line may hold, its newline not counted.
  static constexpr size_t kMaxLineBytes = 4096;
  // Bytes a script may hold: some fifteen hours of a recorded session
  // whose pointer never rests (2.7 million events in about 140 MB, read in
  // two seconds); a larger one is refused rather than held.
  static constexpr size_t kMaxBytes = size_t{64} << 20;

 private:
  bool ParseLine(const std::string& line, std::string& reason);
  bool ParseSeed(const std::vector<std::string>& w, long frame,
                 std::string& reason);
  void Clear();

  std::vector<ScriptEvent> events;
  bool hasSeed = false;
  unsigned seed = 0;
  long endFrame = -1;
  long lastFrame = 0;
};

}  // namespace platform
