#include "SdlKeyboard.h"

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
  for (const char* c = text; *c; ++c) {
    if (console.PointOfCharacter(*c, point)) console.QueueTypedTap(point);
  }
}

}  // namespace platform
