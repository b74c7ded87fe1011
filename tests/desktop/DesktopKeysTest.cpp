// What the window's keys do, through the shell's key handling: each key
// goes the way a window's key event goes (SdlInput: the desktop shell's
// hooks first, then the face's keyboard with the shell's typed-key map), on
// a window face that is never opened, and the test reads what reached the
// console: the keypad key it entered (where typing that key's character
// taps), the remote button it holds, or nothing; and whether the shell kept
// it for a window command of its own. What full screen, copy and paste do
// to the window is the window tests' (tests/window).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DesktopShell.h"
#include "KeyboardKeypad.h"
#include "SdlInput.h"
#include "WindowFace.h"

namespace {

// The shell, noting whether it took the latest event for itself.
class WatchedShell : public platform::FaceHooks {
 public:
  explicit WatchedShell(platform::WindowFace& face) : shell(face) {}
  bool OnEvent(const SDL_Event& event) override {
    const bool taken = shell.OnEvent(event);
    if (event.type == SDL_KEYDOWN) took = taken;
    return taken;
  }
  void OnFrame() override { shell.OnFrame(); }
  void OnShown(const std::vector<platform::DrawRecord>& draws) override {
    shell.OnShown(draws);
  }
  bool took = false;

 private:
  desktop::DesktopShell shell;
};

// What one key press did: the keypad key it entered ('\0' for none), the
// remote buttons it holds, and whether the shell kept it.
struct Effect {
  char entered;
  u32 held;
  bool kept;
};

class DesktopKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    face.State().SetTypedKeyMap(desktop::KeyboardKeypad::Map());
    input.SetHooks(&shell);
    Scan();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  void Send(Uint32 type, SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  // One retrace of the window: its events, then the pointer and the scan.
  void Scan() {
    input.TakeEvents();
    input.UpdatePointer(false, {0, 0});
    face.State().Remote(0).Scan();
  }

  // The keypad key the pointer is on, by the character that types it.
  static char KeyAt(int x, int y) {
    for (char c : std::string("0123456789.+-*/=!c")) {
      platform::TapPoint centre{};
      if (desktop::KeyboardKeypad::CentreOfCharacter(std::string(1, c),
                                                     centre) &&
          centre.x == x && centre.y == y)
        return c;
    }
    return '?';
  }

  // Presses key with modifiers for one scan and lets it go again.
  Effect Press(SDL_Keycode key, Uint16 modifiers) {
    shell.took = false;
    Send(SDL_KEYDOWN, key, modifiers);
    Scan();
    const platform::ConsoleState& state = face.State();
    platform::ControllerState& remote = face.State().Remote(0);
    const bool tapped =
        state.PointerOn() && (remote.Down() & WPAD_BUTTON_A) != 0;
    // A typed key's tap of A is the entering itself, not a held button.
    Effect effect{'\0', remote.Held(), shell.took};
    if (tapped) {
      effect.entered = KeyAt(static_cast<int>(state.PointerX()),
                             static_cast<int>(state.PointerY()));
      effect.held &= ~u32{WPAD_BUTTON_A};
    }
    Send(SDL_KEYUP, key, modifiers);
    Scan();
    // The mouse leads again for the next press.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_PushEvent(&motion);
    Scan();
    return effect;
  }

  platform::WindowFace face{"keys"};
  WatchedShell shell{face};
  platform::SdlInput input{face.State(),
                           {false, platform::SdlInput::kUntilMouseLeads, true}};
};

struct KeyCase {
  const char* what;
  SDL_Keycode key;
  Uint16 modifiers;
  Effect effect;
};

TEST_F(DesktopKeys, EachKeyEntersHoldsOrCommandsWhatItShould) {
  const KeyCase cases[] = {
      // Keys that type no character enter their keypad key, whatever
      // Shift, the locks or a pair of modifiers that means nothing.
      {"Enter", SDLK_RETURN, KMOD_NONE, {'=', 0, false}},
      {"Shift+Enter", SDLK_RETURN, KMOD_LSHIFT, {'=', 0, false}},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, {'=', 0, false}},
      {"Ctrl+Alt+Enter", SDLK_RETURN, KMOD_LCTRL | KMOD_LALT, {'=', 0, false}},
      {"Escape", SDLK_ESCAPE, KMOD_NONE, {'c', 0, false}},
      {"Delete", SDLK_DELETE, KMOD_CAPS, {'c', 0, false}},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, {'c', 0, false}},
      // Keys that hold a remote button, taken by the shell.
      {"Home", SDLK_HOME, KMOD_NONE, {'\0', WPAD_BUTTON_HOME, true}},
      {"Space", SDLK_SPACE, KMOD_NONE, {'\0', WPAD_BUTTON_A, true}},
      {"Ctrl+Space", SDLK_SPACE, KMOD_LCTRL, {'\0', 0, false}},
      // The window's commands: kept by the shell, entering nothing.
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT, {'\0', 0, true}},
      {"right Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, {'\0', 0, true}},
      {"F11", SDLK_F11, KMOD_NUM, {'\0', 0, true}},
      {"Ctrl+C", SDLK_c, KMOD_LCTRL, {'\0', 0, true}},
      {"Ctrl+Shift+C", SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, {'\0', 0, true}},
      {"Ctrl+V", SDLK_v, KMOD_RCTRL, {'\0', 0, true}},
      // Letters are typed as text (SDL_TEXTINPUT), not as keys; with a
      // modifier that means nothing they do nothing at all.
      {"Q", SDLK_q, KMOD_NONE, {'\0', 0, false}},
      {"C", SDLK_c, KMOD_NONE, {'\0', 0, false}},
      {"Super+C", SDLK_c, KMOD_LGUI, {'\0', 0, false}},
      {"Alt+V", SDLK_v, KMOD_LALT, {'\0', 0, false}},
  };
  for (const KeyCase& c : cases) {
    const Effect got = Press(c.key, c.modifiers);
    EXPECT_EQ(got.entered, c.effect.entered) << c.what;
    EXPECT_EQ(got.held, c.effect.held) << c.what;
    EXPECT_EQ(got.kept, c.effect.kept) << c.what;
  }
}

// The release of a remote button's key may come after its modifier's
// release, or with another held: it lets go all the same.
TEST_F(DesktopKeys, AHeldButtonIsLetGoWhateverIsHeldAtTheRelease) {
  Send(SDL_KEYDOWN, SDLK_HOME, KMOD_NONE);
  Scan();
  ASSERT_EQ(face.State().Remote(0).Held(), u32{WPAD_BUTTON_HOME});
  Send(SDL_KEYUP, SDLK_HOME, KMOD_LCTRL | KMOD_LSHIFT);
  Scan();
  EXPECT_EQ(face.State().Remote(0).Held(), 0u);
}

TEST_F(DesktopKeys, CtrlQEndsTheProgramWithStatus0) {
  EXPECT_EXIT(
      {
        Send(SDL_KEYDOWN, SDLK_q, KMOD_RCTRL);
        Scan();
        std::exit(1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
