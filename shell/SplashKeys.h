// Typed keys on the maker's splash: the first one leaves the splash and is
// then entered, as a click followed by the key would be, so that keys typed
// right after the start all reach the keypad ("5+3=" gives 8, not 3).
//
// Whether the splash shows is read from the frames shown, as DisplayText
// reads the display. While it shows, the first typed key waiting in the
// face gets one more tap at the same point before it: the splash ends on
// that press and the next scan enters the key. It deliberately leaves the
// splash's own rules (A and the time-out) to the program, and need not
// know when a tap is entered: the frame shown after a scan is what the
// next scan sees.
#pragma once

#include <vector>

#include "Face.h"

namespace desktop {

class SplashKeys {
 public:
  // The draws of each frame shown.
  void Shown(const std::vector<platform::DrawRecord>& draws);
  // Once a frame, before the face enters a typed key.
  void Frame(platform::Face& face);

 private:
  bool onSplash = false;
  bool led = false;  // the splash's leaving tap is queued
};

}  // namespace desktop
