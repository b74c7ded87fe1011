#include "SdlKeyboard.h"

namespace platform {

// Keys that the typed-key map knows are typed taps instead (HandleKey asks
// the map first), whatever this says of them.
u32 SdlKeyboard::RemoteButtonOfKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_HOME:
    case SDLK_ESCAPE: return WPAD_BUTTON_HOME;
    case SDLK_SPACE: return WPAD_BUTTON_A;
    case SDLK_b: return WPAD_BUTTON_B;
    case SDLK_UP: return WPAD_BUTTON_UP;
    case SDLK_DOWN: return WPAD_BUTTON_DOWN;
    case SDLK_LEFT: return WPAD_BUTTON_LEFT;
    case SDLK_RIGHT: return WPAD_BUTTON_RIGHT;
    default: return 0;
  }
}

void SdlKeyboard::HandleKey(const SDL_KeyboardEvent& key) {
  bool down = key.type == SDL_KEYDOWN;
  if (down) textFromRepeat = key.repeat != 0;
  if (key.repeat) return;
  TapPoint point;
  if (face.PointOfKey(key.keysym.sym, point)) {
    if (down) face.QueueTypedTap(point);
    return;
  }
  u32 button = RemoteButtonOfKey(key.keysym.sym);
  if (!button) return;
  if (down) {
    face.Remote(0).Press(button);
  } else {
    face.Remote(0).Release(button);
  }
}

// SDL sends the text of a held key again with each auto-repeat.
void SdlKeyboard::HandleText(const char* text) {
  if (textFromRepeat) return;
  TapPoint point;
  for (const char* c = text; *c; ++c) {
    if (face.PointOfCharacter(*c, point)) face.QueueTypedTap(point);
  }
}

}  // namespace platform
