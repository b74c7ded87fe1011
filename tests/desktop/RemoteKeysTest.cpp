// The keys that hold the remote's buttons, as the window's shell and the
// browser page's entry both take them: a sequence of key events and what
// the next scan then reads as held and down, on the face the tests run.

#include <gtest/gtest.h>

#include "Face.h"
#include "RemoteKeys.h"

namespace {

using desktop::RemoteKeys;

struct KeyEvent {
  Uint32 type;  // SDL_KEYDOWN or SDL_KEYUP
  SDL_Keycode key;
  Uint16 modifiers;
  bool repeat;
  bool taken;  // RemoteKeys must take it
  u32 held;    // what the scan after it reads as held
  u32 down;    // and as gone down since the scan before
};

SDL_Event Make(const KeyEvent& step) {
  SDL_Event event{};
  event.type = step.type;
  event.key.type = step.type;
  event.key.keysym.sym = step.key;
  event.key.keysym.mod = step.modifiers;
  event.key.repeat = step.repeat ? 1 : 0;
  return event;
}

TEST(RemoteKeys, HoldTheRemoteButtonsOfTheKeyTable) {
  const KeyEvent steps[] = {
      {SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, false, true, WPAD_BUTTON_A,
       WPAD_BUTTON_A},
      {SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, true, true, WPAD_BUTTON_A, 0},
      {SDL_KEYUP, SDLK_SPACE, KMOD_NONE, false, true, 0, 0},
      {SDL_KEYDOWN, SDLK_HOME, KMOD_NONE, false, true, WPAD_BUTTON_HOME,
       WPAD_BUTTON_HOME},
      // Let go after Shift went down: the release still lets go.
      {SDL_KEYUP, SDLK_HOME, KMOD_LSHIFT, false, true, 0, 0},
      // Escape clears through the typed-key map: no HOME any more.
      {SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, false, false, 0, 0},
      {SDL_KEYUP, SDLK_ESCAPE, KMOD_NONE, false, false, 0, 0},
      // Keys of the window's commands and of the keypad are others'.
      {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, false, false, 0, 0},
      {SDL_KEYDOWN, SDLK_q, KMOD_LCTRL, false, false, 0, 0},
      {SDL_KEYDOWN, SDLK_5, KMOD_NONE, false, false, 0, 0},
      // Ctrl+Space is bound to nothing, so it holds nothing.
      {SDL_KEYDOWN, SDLK_SPACE, KMOD_LCTRL, false, false, 0, 0},
  };
  platform::Face& face = platform::CurrentFace();
  platform::ControllerState& remote = face.State().Remote(0);
  remote.ReleaseAll();
  remote.Scan();
  int index = 0;
  for (const KeyEvent& step : steps) {
    EXPECT_EQ(RemoteKeys::Handle(Make(step), face), step.taken)
        << "step " << index;
    remote.Scan();
    EXPECT_EQ(remote.Held(), step.held) << "step " << index;
    EXPECT_EQ(remote.Down(), step.down) << "step " << index;
    ++index;
  }
}

// Home tapped and then a key typed, both before one scan (a busy machine
// gives a frame several events): Home is scanned with the pointer the user
// left, and the typed key, which moves the pointer onto its key, waits for
// the next scan. Entered together, Home would quit with the mouse away.
TEST(RemoteKeys, ATypedKeyWaitsForTheScanAfterAButtonPressedBeforeIt) {
  platform::Face& face = platform::CurrentFace();
  platform::ConsoleState& state = face.State();
  platform::ControllerState& remote = state.Remote(0);
  remote.ReleaseAll();
  remote.Scan();
  RemoteKeys::Handle(
      Make({SDL_KEYDOWN, SDLK_HOME, KMOD_NONE, false, true, 0, 0}), face);
  RemoteKeys::Handle(Make({SDL_KEYUP, SDLK_HOME, KMOD_NONE, false, true, 0, 0}),
                     face);
  state.QueueTypedTap({162, 180});
  platform::TapPoint point{};
  EXPECT_FALSE(state.TakeTypedTap(point)) << "entered in Home's scan";
  remote.Scan();
  EXPECT_EQ(remote.Down(), static_cast<u32>(WPAD_BUTTON_HOME));
  ASSERT_TRUE(state.TakeTypedTap(point)) << "lost after Home's scan";
  EXPECT_EQ(point.x, 162);
  EXPECT_EQ(point.y, 180);
}

TEST(RemoteKeys, OtherEventsAreNotTaken) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  EXPECT_FALSE(RemoteKeys::Handle(event, platform::CurrentFace()));
  event.type = SDL_MOUSEBUTTONDOWN;
  EXPECT_FALSE(RemoteKeys::Handle(event, platform::CurrentFace()));
}

}  // namespace
