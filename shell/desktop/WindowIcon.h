// The window's icon: the program's own hand pointer, decoded from the
// embedded picture. The window face knows nothing of the program's
// pictures, so the shell makes the icon and hands it over.
//
// It deliberately draws nothing new: the installed icons are the picture
// tool's business.
#pragma once

#include <SDL.h>

namespace desktop {

class WindowIcon {
 public:
  // A new RGBA surface the caller frees; null if the picture did not decode.
  static SDL_Surface* Make();
};

}  // namespace desktop
