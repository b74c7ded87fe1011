// What a keyboard's SDL events mean to the remote, for the faces that read
// a real keyboard (the desktop window, the browser page).
//
// A key the shell's typed-key map knows queues a typed tap in the face;
// other keys hold remote buttons (Home and Escape are HOME, Space is A, B and
// the arrows are theirs). Keys that type characters are entered from their
// text, which knows the keyboard layout ('*' is Shift+8 on one layout and a
// key of its own on another), so no key counts twice; a held key enters
// once. It deliberately does not enter the queued taps nor move any pointer:
// when and how a tap reaches the program is the face's business.
#pragma once

#include <SDL.h>

#include "Face.h"

namespace platform {

class SdlKeyboard {
 public:
  explicit SdlKeyboard(Face& face) : face(face) {}

  // Called by the face's event loop for SDL_KEYDOWN and SDL_KEYUP, and for
  // SDL_TEXTINPUT, in the order SDL delivers them.
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleText(const char* text);

 private:
  static u32 RemoteButtonOfKey(SDL_Keycode key);

  Face& face;
  bool textFromRepeat = false;  // the latest key down was an auto-repeat
};

}  // namespace platform
