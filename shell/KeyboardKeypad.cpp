#include "KeyboardKeypad.h"

#include <cstring>

#include "DesktopKeys.h"
#include "KeypadLayout.h"

namespace desktop {

bool KeyboardKeypad::CentreOfCharacter(char character, Point& centre) {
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
  const DesktopKeys::Binding* binding =
      DesktopKeys::Find(key, DesktopKeys::kPlain);
  if (!binding || binding->command != DesktopKeys::kTypeKey) return false;
  return CentreOfCharacter(binding->typed, centre);
}

}  // namespace desktop
