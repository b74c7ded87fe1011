// Scripted input for the headless console: lines "FRAME VERB ARGS", compiled
// into timed controller events.
//
// FRAME counts the frame loop from 1; an event takes effect at that frame's
// controller scan. '#' starts a comment. Parsing stops at the first bad line
// with "FILE:LINE: reason", so that a run never starts on a half-read
// script; a line longer than kMaxLineBytes is refused as soon as the limit
// is passed, and the reason quotes offending words escaped and cut. It
// deliberately has no loops, labels or waits: one line, one event.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "Console.h"

namespace platform {

struct ScriptEvent {
  enum Kind { kPointer, kPointerOff, kRemoteOff, kRemoteOn, kPress, kRelease, kTap };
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
  bool Parse(std::istream& in, const std::string& name, std::string& error);

  // Events in file order, which is also frame order.
  const std::vector<ScriptEvent>& Events() const { return events; }

  // Bytes a line may hold, its newline not counted.
  static constexpr size_t kMaxLineBytes = 4096;

 private:
  bool ParseLine(const std::string& line, std::string& reason);

  std::vector<ScriptEvent> events;
};

}  // namespace platform
