/*
 * Turns key events into presses and releases on remote 0. A release can arrive without a press
 * before it: Ctrl+Space finds no binding and presses nothing, yet letting Space go still releases
 * A.
 */
#include "RemoteKeys.h"

#include "DesktopKeys.h"

namespace desktop {

bool RemoteKeys::Handle(const SDL_Event& event, platform::Face& face) {
  if (event.type == SDL_KEYUP) {
    u32 button = DesktopKeys::ButtonOfKey(event.key.keysym.sym);
    if (button == 0) return false;
    face.State().Remote(0).Release(button);
    return true;
  }
  if (event.type != SDL_KEYDOWN) return false;
  const DesktopKeys::Binding* binding =
      DesktopKeys::Find(event.key.keysym.sym, event.key.keysym.mod);
  if (!binding || binding->command != DesktopKeys::kRemoteButton) return false;
  if (!event.key.repeat) face.State().Remote(0).Press(binding->button);
  return true;
}

}  // namespace desktop
