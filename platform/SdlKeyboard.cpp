/*
 * Turns key events and typed text into taps queued in the console, leaving out what SDL's
 * auto-repeat produces.
 */
#include "SdlKeyboard.h"

#include <string_view>

#include "Utf8Text.h"

namespace platform {

void SdlKeyboard::NoteEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) textFromRepeat = event.key.repeat != 0;
}

void SdlKeyboard::HandleKey(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat) return;
  TapPoint point;
  if (console.PointOfKey(key.keysym.sym, point)) console.QueueTypedTap(point);
}

// SDL sends the text of a held key again with each auto-repeat.
void SdlKeyboard::HandleText(const char* text) {
  if (textFromRepeat) return;
  TapPoint point;
  std::string_view rest = text;
  while (!rest.empty()) {
    // TakeCharacter must shorten rest for this loop to end; a text of two mapped characters queues
    // two taps, in order.
    std::string_view character = Utf8Text::TakeCharacter(rest);
    if (console.PointOfCharacter(character, point))
      console.QueueTypedTap(point);
  }
}

}  // namespace platform
