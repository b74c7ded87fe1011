// Drives the headless console like a user at the keypad: from a frame
// observer, it moves the pointer from one key to the next over eight frames
// and taps A on the ninth, ten frames a key, and reads the display text and
// the spiral's specks off each frame's draws. For the programs that run the
// real program headless and watch its frames; it deliberately decides
// nothing about what they check.
#pragma once

#include <string>
#include <vector>

#include "Face.h"

class KeypadDriver {
 public:
  struct Point {
    int x;
    int y;
  };

  // The key centres typed, in order, starting at frame `from`.
  void Type(const std::vector<Point>& keys, long from);
  bool Typing(long frame) const;
  // Sets the input the next frame's scan reads; called for every frame.
  void Step(long frame);

  // What the frame just shown drew: the display text, and specks.
  void Read(const std::vector<platform::DrawRecord>& draws);
  const std::string& Display() const { return display; }
  int Specks() const { return specks; }

 private:
  std::vector<Point> keys;
  long start = 0;
  Point last{320, 240};
  std::string display = std::string(64, ' ');  // room for any display
  int specks = 0;
};
