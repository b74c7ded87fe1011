// The typed keys among a real keyboard's SDL events, for the faces that
// read one (the desktop window, the browser page).
//
// A key or character that the shell's typed-key map knows queues a typed
// tap in the console. Keys that type characters are entered from their text,
// which knows the keyboard layout ('*' is Shift+8 on one layout and a key of
// its own on another), and only keys without text from their key event, so
// no key counts twice; a held key enters once. It deliberately knows no
// key's meaning (the map and whatever else keys do are the shell's), does
// not enter the queued taps and moves no pointer: when and how a tap
// reaches the program is the face's business.
#pragma once

#include <SDL.h>

#include "ConsoleState.h"

namespace platform {

class SdlKeyboard {
 public:
  explicit SdlKeyboard(ConsoleState& console) : console(console) {}

  // Called by the face's event loop for every event, before the shell may
  // take it: the text of an auto-repeated key follows its key event, also
  // when the shell took the key event itself.
  void NoteEvent(const SDL_Event& event);

  // Called by the face's event loop for SDL_KEYDOWN and SDL_KEYUP, and for
  // SDL_TEXTINPUT, that the shell did not take, in the order SDL delivers
  // them.
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleText(const char* text);

 private:
  ConsoleState& console;
  bool textFromRepeat = false;  // the latest key down was SDL's auto-repeat
};

}  // namespace platform
