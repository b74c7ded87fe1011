// The main of the browser page: picks the browser face (the one place the
// page's face is chosen), tells it what typed keys mean, as the desktop
// window is told, and hands over to the program. The page has no command
// line; everything a headless run is told has no meaning here.

#include <cstdio>
#include <cstdlib>

#include "BrowserFace.h"
#include "Entry.h"
#include "KeyboardKeypad.h"

// The face is chosen before the program runs and nothing of the layer is
// used before that, so the layer never needs a default here.
void platform::ChooseDefaultFace() {
  std::fputs("numora: the console was used before a face was chosen\n", stderr);
  std::abort();
}

int main() {
  if (!platform::UseBrowserFace()) return 1;
  platform::CurrentFace().SetTypedKeyMap(desktop::KeyboardKeypad::Map());
  return NumoraMain();
}
