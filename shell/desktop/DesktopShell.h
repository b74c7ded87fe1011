// The window as a desktop application: opens the window face with the
// program's title and icon, and adds what a desktop user expects of it:
// the keys of DesktopKeys (clear, quit, full screen, copy and paste), game
// controllers, typed keys that leave the splash (SplashKeys), and the
// display's text for the clipboard, read from the frames shown.
//
// Called by the shell's main once, instead of choosing the window face
// itself; lives until the program ends. It deliberately leaves the mouse,
// the typed keypad characters and the drawing to the face.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "Controller.h"
#include "DisplayWatch.h"
#include "SplashKeys.h"
#include "WindowFace.h"

namespace desktop {

class DesktopShell : public platform::FaceHooks {
 public:
  // Opens the window titled title and installs the shell on it. False,
  // with the reason on standard error, when there is no window.
  static bool Open(const char* title);

  bool OnEvent(const SDL_Event& event) override;
  void OnFrame() override;
  void OnShown(const std::vector<platform::DrawRecord>& draws) override;

  explicit DesktopShell(platform::WindowFace& face) : face(face) {}

 private:
  bool HandleKeyDown(const SDL_KeyboardEvent& key);
  void Paste();

  platform::WindowFace& face;
  Controller controller;
  SplashKeys splashKeys;
  DisplayWatch display;  // the text the latest frame shown showed
};

}  // namespace desktop
