/*
 * Looks up what a key or controller button means by scanning constant tables from the top, where
 * the first matching row wins. A key press goes through Find, which weighs the modifiers held,
 * while a release goes through ButtonOfKey, which does not. The rows live as long as the program,
 * so a returned binding never needs freeing.
 */
#include "DesktopKeys.h"

namespace desktop {

// Desktop calculators clear with Escape, and the keypad has no key that
// deletes a single digit, so Delete and Backspace clear too. Home is the
// remote's HOME button: the program quits on it only with the pointer on
// the screen, as on the console.
const DesktopKeys::Binding DesktopKeys::kBindings[] = {
    {SDLK_RETURN, kPlain, kTypeKey, '=', 0, "Enter", "equals"},
    {SDLK_KP_ENTER, kPlain, kTypeKey, '=', 0, "keypad Enter", "equals"},
    {SDLK_ESCAPE, kPlain, kTypeKey, 'c', 0, "Escape", "clear"},
    {SDLK_DELETE, kPlain, kTypeKey, 'c', 0, "Delete", "clear"},
    {SDLK_BACKSPACE, kPlain, kTypeKey, 'c', 0, "Backspace", "clear"},
    {SDLK_SPACE, kPlain, kRemoteButton, 0, WPAD_BUTTON_A, "Space",
     "press the key under the hand"},
    {SDLK_HOME, kPlain, kRemoteButton, 0, WPAD_BUTTON_HOME, "Home",
     "quit, while the hand is on the window"},
    {SDLK_q, kCtrl, kQuit, 0, 0, "Ctrl+Q", "quit"},
    {SDLK_F11, kPlain, kFullscreen, 0, 0, "F11", "full screen on or off"},
    {SDLK_RETURN, kAlt, kFullscreen, 0, 0, "Alt+Enter",
     "full screen on or off"},
    {SDLK_KP_ENTER, kAlt, kFullscreen, 0, 0, "Alt+keypad Enter",
     "full screen on or off"},
    {SDLK_c, kCtrl, kCopy, 0, 0, "Ctrl+C", "copy the display's number"},
    {SDLK_v, kCtrl, kPaste, 0, 0, "Ctrl+V",
     "type the clipboard's text, as the keys that type it"},
};
// The header declares the arrays without a size, so sizeof works only here, after the definition;
// code elsewhere needs this count to loop over the rows.
const size_t DesktopKeys::kNumBindings = sizeof kBindings / sizeof kBindings[0];

const DesktopKeys::ControllerButton DesktopKeys::kControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, WPAD_BUTTON_A,
     "game controller A (bottom face button)", "press the key under the hand"},
    {SDL_CONTROLLER_BUTTON_START, WPAD_BUTTON_HOME, "game controller Start",
     "quit, while the hand is on the window"},
    {SDL_CONTROLLER_BUTTON_GUIDE, WPAD_BUTTON_HOME, "game controller Guide",
     "quit, while the hand is on the window"},
};
const size_t DesktopKeys::kNumControllerButtons =
    sizeof kControllerButtons / sizeof kControllerButtons[0];

const DesktopKeys::Pointing DesktopKeys::kPointing[] = {
    {"mouse", "move the hand"},
    {"left mouse button", "press the key under the hand"},
    {"game controller left stick or d-pad",
     "move the hand, faster the longer it is held"},
    {"the window's close button", "quit"},
};
const size_t DesktopKeys::kNumPointing = sizeof kPointing / sizeof kPointing[0];

const DesktopKeys::Binding* DesktopKeys::Find(SDL_Keycode key,
                                              Uint16 modifiers) {
  // Shift, Caps Lock and Num Lock bits drop out here, so Shift+Enter still finds the plain Enter
  // row. The GUI key stays in although no row asks for it, so holding it makes every row fail.
  Uint16 held = modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI);
  for (const Binding& binding : kBindings) {
    if (binding.key != key) continue;
    // KMOD_CTRL and KMOD_ALT each cover a left and a right bit, so one of them is enough and
    // equality would demand both. Right Ctrl+C matches the kCtrl row; Ctrl+Alt+C leaves the Alt
    // bit over and fails.
    bool wanted = binding.modifiers == kPlain
                      ? held == 0
                      : (held & binding.modifiers) != 0 &&
                            (held & ~binding.modifiers) == 0;
    if (wanted) return &binding;
  }
  return nullptr;
}

u32 DesktopKeys::ButtonOfKey(SDL_Keycode key) {
  for (const Binding& binding : kBindings) {
    // The first remote row of the key decides, so a key should hold the same button in all its
    // rows.
    if (binding.key == key && binding.command == kRemoteButton)
      return binding.button;
  }
  return 0;
}

u32 DesktopKeys::ButtonOfControllerButton(Uint8 button) {
  for (const ControllerButton& row : kControllerButtons) {
    if (row.button == button) return row.remoteButton;
  }
  return 0;
}

}  // namespace desktop
