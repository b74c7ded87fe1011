/*
 * Passes text to and from SDL's clipboard and turns pasted text into keypad taps.
 */
#include "Clipboard.h"

#include <SDL.h>

#include "KeyboardKeypad.h"

namespace desktop {

std::vector<platform::TapPoint> Clipboard::Taps(const std::string& text) {
  return KeyboardKeypad::TapsOfText(text, kMaxKeys);
}

void Clipboard::Copy(const std::string& text) {
  SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::Paste() {
  char* text = SDL_GetClipboardText();
  std::string pasted = text ? text : "";
  // SDL hands over the buffer, so it is freed once copied.
  SDL_free(text);
  return pasted;
}

}  // namespace desktop
