// Which key of the keypad picture a desktop keyboard key stands for, and
// where that key's centre lies in drawing space.
//
// The calculator only knows pointing at a key and pressing A. On a desktop
// the keyboard stands in for that: typing '7' means pointing at the 7 key and
// pressing. This table mirrors the keypad picture's key rectangles, so it
// must change whenever the picture's keys move. It deliberately knows
// nothing of the world's object map, of SDL events or of the window: the
// window face decides when a key counts as typed and moves the pointer.
#pragma once

#include <SDL.h>

namespace platform {

class KeyboardKeypad {
 public:
  struct Point {
    int x;
    int y;
  };

  // A character from text input (layout-dependent: '+', '*', '!', '='):
  // 0-9, '.' and ',' (the point), '+', '-', '*', 'x', '/', '=', '!' and 'c'
  // (clear; 'X' and 'C' too). False for any other character.
  static bool CentreOfCharacter(char character, Point& centre);

  // Keys that type no character: Return and keypad Enter (equals),
  // Backspace and Delete (clear). False for any other key, so that no key
  // is entered both as a key and as the text it types.
  static bool CentreOfKey(SDL_Keycode key, Point& centre);
};

}  // namespace platform
