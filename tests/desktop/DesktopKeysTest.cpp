// The window's keys as the shell looks them up: which command a key with
// its modifiers means, and that the keypad's Enter and clear keys tap the
// keys the keypad's layout puts there.

#include <gtest/gtest.h>

#include "DesktopKeys.h"
#include "KeyboardKeypad.h"

namespace {

using desktop::DesktopKeys;

struct KeyCase {
  const char* what;
  SDL_Keycode key;
  Uint16 modifiers;
  bool bound;
  DesktopKeys::Command command;
  char typed;
  u32 button;
};

TEST(DesktopKeys, KeysWithTheirModifiers) {
  const KeyCase cases[] = {
      {"Enter", SDLK_RETURN, KMOD_NONE, true, DesktopKeys::kTypeKey, '=', 0},
      {"Shift+Enter", SDLK_RETURN, KMOD_LSHIFT, true, DesktopKeys::kTypeKey,
       '=', 0},
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT, true, DesktopKeys::kFullscreen, 0,
       0},
      {"right Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, true,
       DesktopKeys::kFullscreen, 0, 0},
      {"Ctrl+Alt+Enter", SDLK_RETURN, KMOD_LCTRL | KMOD_LALT, false,
       DesktopKeys::kTypeKey, 0, 0},
      {"F11", SDLK_F11, KMOD_NUM, true, DesktopKeys::kFullscreen, 0, 0},
      {"Escape", SDLK_ESCAPE, KMOD_NONE, true, DesktopKeys::kTypeKey, 'c', 0},
      {"Delete", SDLK_DELETE, KMOD_CAPS, true, DesktopKeys::kTypeKey, 'c', 0},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, true, DesktopKeys::kTypeKey, 'c',
       0},
      {"Home", SDLK_HOME, KMOD_NONE, true, DesktopKeys::kRemoteButton, 0,
       WPAD_BUTTON_HOME},
      {"Space", SDLK_SPACE, KMOD_NONE, true, DesktopKeys::kRemoteButton, 0,
       WPAD_BUTTON_A},
      {"Ctrl+Q", SDLK_q, KMOD_RCTRL, true, DesktopKeys::kQuit, 0, 0},
      {"Q", SDLK_q, KMOD_NONE, false, DesktopKeys::kTypeKey, 0, 0},
      {"Ctrl+C", SDLK_c, KMOD_LCTRL, true, DesktopKeys::kCopy, 0, 0},
      {"Ctrl+Shift+C", SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, true,
       DesktopKeys::kCopy, 0, 0},
      {"C (typed as text)", SDLK_c, KMOD_NONE, false, DesktopKeys::kTypeKey, 0,
       0},
      {"Super+C", SDLK_c, KMOD_LGUI, false, DesktopKeys::kTypeKey, 0, 0},
      {"Ctrl+V", SDLK_v, KMOD_LCTRL, true, DesktopKeys::kPaste, 0, 0},
      {"Alt+V", SDLK_v, KMOD_LALT, false, DesktopKeys::kTypeKey, 0, 0},
  };
  for (const KeyCase& c : cases) {
    const DesktopKeys::Binding* binding = DesktopKeys::Find(c.key, c.modifiers);
    ASSERT_EQ(binding != nullptr, c.bound) << c.what;
    if (!binding) continue;
    EXPECT_EQ(binding->command, c.command) << c.what;
    EXPECT_EQ(binding->typed, c.typed) << c.what;
    EXPECT_EQ(binding->button, c.button) << c.what;
  }
}

// The release of a key comes after its modifier's release, or with others.
TEST(DesktopKeys, ReleasesFindTheirButtonWhateverIsHeld) {
  EXPECT_EQ(DesktopKeys::ButtonOfKey(SDLK_HOME), WPAD_BUTTON_HOME);
  EXPECT_EQ(DesktopKeys::ButtonOfKey(SDLK_SPACE), WPAD_BUTTON_A);
  EXPECT_EQ(DesktopKeys::ButtonOfKey(SDLK_ESCAPE), 0u)
      << "Escape clears; it quits no more";
  EXPECT_EQ(DesktopKeys::ButtonOfKey(SDLK_q), 0u);
}

TEST(DesktopKeys, ControllerButtons) {
  EXPECT_EQ(DesktopKeys::ButtonOfControllerButton(SDL_CONTROLLER_BUTTON_A),
            WPAD_BUTTON_A);
  EXPECT_EQ(DesktopKeys::ButtonOfControllerButton(SDL_CONTROLLER_BUTTON_START),
            WPAD_BUTTON_HOME);
  EXPECT_EQ(DesktopKeys::ButtonOfControllerButton(SDL_CONTROLLER_BUTTON_GUIDE),
            WPAD_BUTTON_HOME);
  EXPECT_EQ(DesktopKeys::ButtonOfControllerButton(SDL_CONTROLLER_BUTTON_B), 0u);
}

// What the face's typed-key map makes of keys that type no text.
TEST(DesktopKeys, KeysWithoutTextTapTheirKeypadKey) {
  platform::TapPoint point{};
  ASSERT_TRUE(desktop::KeyboardKeypad::CentreOfKey(SDLK_KP_ENTER, point));
  EXPECT_EQ(point.x, 562);
  EXPECT_EQ(point.y, 360);
  ASSERT_TRUE(desktop::KeyboardKeypad::CentreOfKey(SDLK_ESCAPE, point));
  EXPECT_EQ(point.x, 311);
  EXPECT_EQ(point.y, 118);
  EXPECT_FALSE(desktop::KeyboardKeypad::CentreOfKey(SDLK_HOME, point));
  EXPECT_FALSE(desktop::KeyboardKeypad::CentreOfKey(SDLK_F11, point));
}

}  // namespace
