// The main of the browser page: picks the browser face (the one place the
// page's face is chosen), tells it what typed keys and the remote's button
// keys mean and what to say when a picture fails, as the desktop shell
// tells the window, gives the page the display's text as --print-display
// prints it, and hands over to the program. The page has no command line;
// everything a headless run is told has no meaning here, and the window's
// own commands (Ctrl+Q, full screen, copy and paste) are left to the
// browser.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BrowserFace.h"
#include "DesktopKeys.h"
#include "DisplayWatch.h"
#include "Entry.h"
#include "KeyboardKeypad.h"
#include "PictureFailure.h"
#include "RemoteKeys.h"

// The face is chosen before the program runs and nothing of the layer is
// used before that, so the layer never needs a default here.
void platform::ChooseDefaultFace() {
  std::fputs("numora: the console was used before a face was chosen\n", stderr);
  std::abort();
}

namespace {

// A key bound to one of the window's commands types nothing here either:
// Alt+Enter is not equals on the page.
bool HandleKeys(const SDL_Event& event, platform::Face& face) {
  if (desktop::RemoteKeys::Handle(event, face)) return true;
  if (event.type != SDL_KEYDOWN) return false;
  const desktop::DesktopKeys::Binding* binding =
      desktop::DesktopKeys::Find(event.key.keysym.sym, event.key.keysym.mod);
  return binding && binding->command != desktop::DesktopKeys::kTypeKey;
}

// The page's hook for the display's text, mirrored in its live region so
// that a screen reader reads out each new number.
EM_JS(void, ShowDisplayText, (const char* text), {
  if (Module['onDisplayText']) Module['onDisplayText'](UTF8ToString(text));
});

void AnnounceDisplayChanges(const std::vector<platform::DrawRecord>& draws) {
  static desktop::DisplayWatch display;
  if (display.Changed(draws)) ShowDisplayText(display.Text().c_str());
}

}  // namespace

int main() {
  platform::BrowserFace* face = platform::UseBrowserFace();
  if (!face) return 1;
  face->SetTypedKeyMap(desktop::KeyboardKeypad::Map());
  face->SetEventHandler(&HandleKeys);
  face->SetShownHandler(&AnnounceDisplayChanges);
  face->SetIdleHandler(desktop::PictureFailure::Explain);
  return NumoraMain();
}
