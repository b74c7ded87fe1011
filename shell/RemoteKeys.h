// The keys that hold one of the remote's buttons (DesktopKeys' kRemoteButton
// bindings: Space is A, Home is HOME), for every face with a keyboard: the
// button is pressed with its key and let go with it.
//
// Called from the event handling of the desktop shell (the window) and of
// the browser page's entry, so both hold the same buttons with the same
// keys. It deliberately leaves the typed keypad keys to the face and every
// other command to whoever carries it out.
#pragma once

#include <SDL.h>

#include "Face.h"

namespace desktop {

class RemoteKeys {
 public:
  // True when event is a key event of a remote button key, which it then
  // presses or lets go on face's first remote; an auto-repeat is taken and
  // dropped. A release counts whatever modifiers are held by then.
  static bool Handle(const SDL_Event& event, platform::Face& face);
};

}  // namespace desktop
