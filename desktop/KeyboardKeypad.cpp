/*
 * Finds the centre of the keypad key that a typed character or an SDL key code stands for, by
 * searching the layout table; when nothing matches, the result is false and centre keeps its old
 * value.
 */
#include "KeyboardKeypad.h"

#include <cstring>

#include "KeypadLayout.h"

namespace desktop {

bool KeyboardKeypad::CentreOfCharacter(char character, Point& centre) {
  // strchr also finds a string's closing zero, so '\0' would match the first key.
  if (character == '\0') return false;
  for (const KeypadLayout::Key& key : KeypadLayout::kKeys) {
    if (std::strchr(key.szTyped, character) == nullptr) continue;
    centre.x = (key.xMin + key.xMax) / 2;
    centre.y = (key.yMin + key.yMax) / 2;
    return true;
  }
  return false;
}

// Each stands for the character its key would type if it typed one.
bool KeyboardKeypad::CentreOfKey(SDL_Keycode key, Point& centre) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return CentreOfCharacter('=', centre);
    case SDLK_BACKSPACE:
    case SDLK_DELETE: return CentreOfCharacter('c', centre);
    default: return false;
  }
}

}  // namespace desktop
