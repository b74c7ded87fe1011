/*
 * Turns typed text and keys into points on the keypad picture. Text is cut into UTF-8 characters,
 * each looked up in the layout's keys, and a key without a character is first translated to one
 * through DesktopKeys.
 */
#include "KeyboardKeypad.h"

#include "DesktopKeys.h"
#include "KeypadLayout.h"
#include "Utf8Text.h"

namespace desktop {

namespace {

bool Types(const KeypadLayout::Key& key, std::string_view character) {
  std::string_view typed = key.szTyped;
  while (!typed.empty()) {
    if (platform::Utf8Text::TakeCharacter(typed) == character) return true;
  }
  return false;
}

}  // namespace

bool KeyboardKeypad::CentreOfCharacter(std::string_view character,
                                       Point& centre) {
  if (character.empty()) return false;
  for (const KeypadLayout::Key& key : KeypadLayout::kKeys) {
    if (!Types(key, character)) continue;
    centre.x = (key.xMin + key.xMax) / 2;
    centre.y = (key.yMin + key.yMax) / 2;
    return true;
  }
  return false;
}

std::vector<KeyboardKeypad::Point> KeyboardKeypad::TapsOfText(
    std::string_view text, size_t limit) {
  std::vector<Point> taps;
  // The limit counts taps, not characters: with limit 2, "1 2 3" gives the taps of 1 and 2.
  while (!text.empty() && taps.size() < limit) {
    Point point;
    if (CentreOfCharacter(platform::Utf8Text::TakeCharacter(text), point))
      taps.push_back(point);
  }
  return taps;
}

// Each stands for the character its key would type if it typed one.
bool KeyboardKeypad::CentreOfKey(SDL_Keycode key, Point& centre) {
  const DesktopKeys::Binding* binding =
      DesktopKeys::Find(key, DesktopKeys::kPlain);
  // Find also returns rows of other commands, such as Space, whose typed is 0.
  if (!binding || binding->command != DesktopKeys::kTypeKey) return false;
  // typed is a single char without a terminator, hence the explicit length.
  return CentreOfCharacter(std::string_view(&binding->typed, 1), centre);
}

}  // namespace desktop
