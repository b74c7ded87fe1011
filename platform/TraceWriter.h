// The draw trace of the headless console: one JSON object per shown frame,
// one per line, with the frame's controller scans and its draws in order.
//
// Integers print as 395, other numbers in their shortest usual form (1.0,
// 0.8), so traces can be compared as text. It deliberately writes nothing
// but draws: no pixels, no timing.
#pragma once

#include <string>
#include <vector>

#include "HeadlessConsole.h"

namespace platform {

class TraceWriter {
 public:
  ~TraceWriter();

  // False, with the reason in Failure, when path cannot be created (or is
  // a FIFO nobody reads).
  bool Open(const std::string& path);
  // One write per line, so that a run killed at any moment leaves whole
  // lines.
  void Write(long frame, long scans, const std::vector<DrawRecord>& draws);
  // False when anything could not be written.
  bool Close();
  // Why the open or the first write or close failed; empty while none did.
  const std::string& Failure() const { return failure; }

  // The line Write would write, without its newline.
  static std::string Line(long frame, long scans,
                          const std::vector<DrawRecord>& draws);

 private:
  void Fail(const std::string& why);

  int descriptor = -1;
  std::string line;  // kept between frames: no allocation a frame
  bool failed = false;
  std::string failure;
};

}  // namespace platform
