// Follows the display text from frame to frame and says when it changed:
// what --print-display prints a line for and the browser page reads out.
// A frame that draws no display text (the splash) changes nothing.
//
// It deliberately reads the text only through DisplayText and keeps no
// history beyond the text last seen.
#pragma once

#include <string>
#include <vector>

#include "Face.h"

namespace desktop {

class DisplayWatch {
 public:
  // True when the frame's draws show display text other than the text
  // last seen (any text, at first); Text() is then the new text.
  bool Changed(const std::vector<platform::DrawRecord>& draws);
  const std::string& Text() const { return last; }

 private:
  std::string last;
  std::string read;  // kept, so that reading each frame does not allocate
};

}  // namespace desktop
