// What the keys, the mouse and a game controller do in the window: one
// table each, read both by the shell that acts on them and by whatever
// lists them for the user (the help text), so that the two never differ.
//
// The keypad's own characters (digits, point, operators) are typed as text
// and belong to the keypad's layout table (KeyboardKeypad); the keys here
// are the ones that type no character, or mean more than their character
// with Ctrl or Alt held. It deliberately acts on nothing itself: the shell
// (DesktopShell, Controller) carries the commands out.
#pragma once

#include <SDL.h>

#include <cstddef>

#include "Console.h"

namespace desktop {

class DesktopKeys {
 public:
  enum Command {
    kTypeKey,       // taps the keypad key that types the character typed
    kRemoteButton,  // holds the remote's button while the key is down
    kQuit,          // ends the program with status 0
    kFullscreen,    // desktop full screen on or off
    kCopy,          // the display's text to the clipboard
    kPaste,         // types the clipboard's keypad characters
  };

  // Only Ctrl and Alt are told apart; Shift and the lock keys do not matter.
  static constexpr Uint16 kPlain = 0;
  static constexpr Uint16 kCtrl = KMOD_CTRL;
  static constexpr Uint16 kAlt = KMOD_ALT;

  struct Binding {
    SDL_Keycode key;
    Uint16 modifiers;  // kPlain, kCtrl or kAlt; which must be held
    Command command;
    char typed;        // kTypeKey: the keypad character it types
    u32 button;        // kRemoteButton: the remote's button
    const char* name;  // the key as the user reads it
    const char* meaning;
  };

  // A game controller button and the remote's button it holds.
  struct ControllerButton {
    SDL_GameControllerButton button;
    u32 remoteButton;
    const char* name;
    const char* meaning;
  };

  // Pointing devices, in words only: the face itself reads the mouse, and
  // the Controller the sticks.
  struct Pointing {
    const char* name;
    const char* meaning;
  };

  static const Binding kBindings[];
  static const size_t kNumBindings;
  static const ControllerButton kControllerButtons[];
  static const size_t kNumControllerButtons;
  static const Pointing kPointing[];
  static const size_t kNumPointing;

  // The binding of key pressed with modifiers (SDL_Keymod) held; null when
  // the key means nothing of its own with them.
  static const Binding* Find(SDL_Keycode key, Uint16 modifiers);
  // The remote button key holds, whatever the modifiers; 0 for none. For
  // the key's release, which may come after its modifier's.
  static u32 ButtonOfKey(SDL_Keycode key);
  // The remote button a controller button holds; 0 for none.
  static u32 ButtonOfControllerButton(Uint8 button);
};

}  // namespace desktop
