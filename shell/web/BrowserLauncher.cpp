// The main of the browser page: picks the browser face (the one place the
// page's face is chosen), tells it what typed keys and the remote's button
// keys mean and what to say when a picture fails, as the desktop shell
// tells the window, gives the page the display's text as --print-display
// prints it, and hands over to the program. The page has no command line;
// everything a headless run is told has no meaning here, and the window's
// own commands (Ctrl+Q, full screen, copy and paste) are left to the
// browser.

#include <emscripten.h>

#include <vector>

#include "BrowserFace.h"
#include "Diagnostics.h"
#include "DesktopKeys.h"
#include "DisplayWatch.h"
#include "NumoraMain.h"
#include "KeyboardKeypad.h"
#include "PictureFailure.h"
#include "RemoteKeys.h"
#include "SplashKeys.h"

namespace {

// The page's hook for the display's text, mirrored in its live region so
// that a screen reader reads out each new number.
EM_JS(void, ShowDisplayText, (const char* text), {
  if (Module['onDisplayText']) Module['onDisplayText'](UTF8ToString(text));
});

// The page's keys: the remote's buttons, and the window's commands, which
// type nothing here either (Alt+Enter is not equals on the page); a key
// typed on the splash leaves it and is then entered, as in the window.
class PageKeys : public platform::FaceHooks {
 public:
  explicit PageKeys(platform::Face& face) : face(face) {}

  bool OnEvent(const SDL_Event& event) override {
    if (desktop::RemoteKeys::Handle(event, face)) return true;
    if (event.type != SDL_KEYDOWN) return false;
    const desktop::DesktopKeys::Binding* binding =
        desktop::DesktopKeys::Find(event.key.keysym.sym, event.key.keysym.mod);
    return binding && binding->command != desktop::DesktopKeys::kTypeKey;
  }

  void OnFrame() override { splashKeys.Frame(face); }

  void OnShown(const std::vector<platform::DrawRecord>& draws) override {
    splashKeys.Shown(draws);
    if (display.Changed(draws)) ShowDisplayText(display.Text().c_str());
  }

 private:
  platform::Face& face;
  desktop::DisplayWatch display;
  desktop::SplashKeys splashKeys;
};

}  // namespace

int main() {
  platform::Diagnostics::SetProgramName("numora");
  platform::BrowserFace* face = platform::UseBrowserFace("Numora");
  if (!face) return 1;
  face->State().SetTypedKeyMap(desktop::KeyboardKeypad::Map());
  // Lives as long as the face, which lives until the process ends.
  static PageKeys keys(*face);
  face->SetHooks(&keys);
  face->State().SetIdleHandler(desktop::PictureFailure::Explain);
  return NumoraMain();
}
