// Which key of the keypad picture a desktop keyboard key stands for, and
// where that key's centre lies in drawing space: the typed-key map the
// desktop shell gives the face.
//
// The calculator only knows pointing at a key and pressing A. On a desktop
// the keyboard stands in for that: typing '7' means pointing at the 7 key and
// pressing. The keys and the characters that type them come from the
// keypad's layout table, so moving a key there moves it here too. It
// deliberately knows nothing of the world's object map, of SDL events or of
// the window: the window face decides when a key counts as typed and moves
// the pointer.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string_view>
#include <vector>

#include "Face.h"

namespace desktop {

class KeyboardKeypad {
 public:
  using Point = platform::TapPoint;

  // One UTF-8 character of typed or pasted text (layout-dependent: '+',
  // '*', '!', '='): 0-9, '.' and ',' (the point), '+', '-' and U+2212,
  // '*', 'x', 'X' and U+00D7, '/' and U+00F7, '=', '!' and 'c' or 'C'
  // (clear), as the keypad's layout lists them. False for any other.
  static bool CentreOfCharacter(std::string_view character, Point& centre);

  // The taps that typing text one character after another makes, at most
  // limit of them; the characters that type nothing are skipped.
  static std::vector<Point> TapsOfText(std::string_view text, size_t limit);

  // Keys that type no character, as DesktopKeys' table has them: Enter
  // (equals), Escape, Backspace and Delete (clear). False for any other
  // key, so that no key is entered both as a key and as the text it types.
  static bool CentreOfKey(SDL_Keycode key, Point& centre);

  // Both, as the face takes them.
  static platform::TypedKeyMap Map() {
    return {&CentreOfCharacter, &CentreOfKey};
  }
};

}  // namespace desktop
