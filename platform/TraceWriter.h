// The draw trace of the headless console: one JSON object per shown frame,
// one per line, with the frame's controller scans and its draws in order.
//
// Integers print as 395, other numbers in their shortest usual form (1.0,
// 0.8), so traces can be compared as text. It deliberately writes nothing
// but draws: no pixels, no timing.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "HeadlessConsole.h"

namespace platform {

class TraceWriter {
 public:
  ~TraceWriter();

  bool Open(const std::string& path);
  void Write(long frame, long scans, const std::vector<DrawRecord>& draws);
  // False when anything could not be written.
  bool Close();
  // Why the first write, flush or close failed; empty while none did.
  const std::string& Failure() const { return failure; }

  // The line Write would write, without its newline.
  static std::string Line(long frame, long scans,
                          const std::vector<DrawRecord>& draws);

 private:
  void Fail();

  FILE* file = nullptr;
  bool failed = false;
  std::string failure;
};

}  // namespace platform
