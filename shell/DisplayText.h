// The text the display strip shows in a frame, read back from that frame's
// draws: the keypad font draws one glyph per character, and each glyph's
// sheet frame is its character code. Used for --print-display, by the
// window's copy to the clipboard and by the page's reading out
// (DisplayWatch), so all give the text as shown.
//
// It deliberately asks the program nothing: what was drawn is what counts.
#pragma once

#include <string>
#include <vector>

#include "Face.h"

namespace desktop {

class DisplayText {
 public:
  // False when the frame draws no display text (the splash screen).
  static bool Read(const std::vector<platform::DrawRecord>& draws,
                   std::string& text);
};

}  // namespace desktop
