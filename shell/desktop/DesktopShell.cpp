#include "DesktopShell.h"

#include <cstdio>
#include <cstdlib>

#include "Clipboard.h"
#include "DesktopKeys.h"
#include "KeyboardKeypad.h"
#include "RemoteKeys.h"
#include "WindowIcon.h"

namespace desktop {

bool DesktopShell::Open(const char* title) {
  std::string error;
  platform::WindowFace* face = platform::UseWindowFace(title, error);
  if (!face) {
    if (error == platform::kNoDisplay)
      error += "; use --headless for a run without one";
    std::fprintf(stderr, "numora: cannot open a window: %s\n", error.c_str());
    return false;
  }
  // Lives as long as the face, which lives until the process ends.
  static DesktopShell shell(*face);
  face->SetHooks(&shell);
  // For the window tests and bench/window: what the frame loop did.
  const char* counts = std::getenv("NUMORA_WINDOW_COUNTS");
  if (counts && counts[0] != '\0' && !face->ReportFramesTo(counts))
    std::fprintf(stderr, "numora: cannot write the frame counts to %s\n",
                 counts);
  SDL_Surface* icon = WindowIcon::Make();
  face->SetIcon(icon);
  SDL_FreeSurface(icon);
  // Without controller support the keyboard and mouse still work.
  shell.controller.Start();
  return true;
}

bool DesktopShell::OnEvent(const SDL_Event& event) {
  if (RemoteKeys::Handle(event, face)) return true;
  switch (event.type) {
    case SDL_KEYDOWN: return HandleKeyDown(event.key);
    case SDL_KEYUP: return false;
    default: return controller.HandleEvent(event, face);
  }
}

// A held key acts once: SDL's auto-repeats are taken and dropped. Keys
// that type a keypad key are the face's, through the typed-key map; keys
// that hold a remote button are RemoteKeys'.
bool DesktopShell::HandleKeyDown(const SDL_KeyboardEvent& key) {
  const DesktopKeys::Binding* binding =
      DesktopKeys::Find(key.keysym.sym, key.keysym.mod);
  if (!binding || binding->command == DesktopKeys::kTypeKey ||
      binding->command == DesktopKeys::kRemoteButton) {
    return false;
  }
  if (key.repeat) return true;
  switch (binding->command) {
    case DesktopKeys::kTypeKey:
    case DesktopKeys::kRemoteButton: break;
    case DesktopKeys::kQuit: std::exit(0);
    case DesktopKeys::kFullscreen: face.ToggleFullscreen(); break;
    case DesktopKeys::kCopy:
      if (!display.Text().empty()) Clipboard::Copy(display.Text());
      break;
    case DesktopKeys::kPaste: Paste(); break;
  }
  return true;
}

void DesktopShell::Paste() {
  face.State().QueuePastedTaps(Clipboard::Taps(Clipboard::Paste()));
}

void DesktopShell::OnFrame() {
  splashKeys.Frame(face);
  platform::TapPoint point;
  if (controller.Frame(face, point)) face.HoldPointer(point);
}

void DesktopShell::OnShown(const std::vector<platform::DrawRecord>& draws) {
  splashKeys.Shown(draws);
  display.Changed(draws);
}

}  // namespace desktop
