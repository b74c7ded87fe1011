// Game controllers through SDL's virtual joystick, as a user would plug
// one in: it is taken up when it arrives, its A and Start reach the remote,
// its stick and d-pad move the hand, and when it is pulled out its buttons
// let go and another one can come.

#include <gtest/gtest.h>

#include <SDL.h>

#include "Controller.h"
#include "HeadlessConsole.h"

namespace {

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(controller.Start()) << SDL_GetError();
    face.State().Remote(0).ReleaseAll();
    face.State().SetPointer(false, 0, 0);
  }
  void TearDown() override {
    if (device >= 0) Unplug();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  void Plug() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    Pump();
  }

  void Unplug() {
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    Pump();
  }

  // What the shell does with every event: the controller takes its own.
  int Pump() {
    SDL_GameControllerUpdate();
    int taken = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event))
      taken += controller.HandleEvent(event, face) ? 1 : 0;
    return taken;
  }

  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    Pump();
  }

  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick, axis, value);
    Pump();
  }

  u32 Scan() {
    face.State().Remote(0).Scan();
    return face.State().Remote(0).Held();
  }

  platform::Face& face = platform::CurrentFace();
  desktop::Controller controller;
  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(ControllerTest, PluggedInItsButtonsHoldTheRemotes) {
  Plug();
  ASSERT_EQ(controller.Open(), 1u);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Scan(), static_cast<u32>(WPAD_BUTTON_A));
  Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(Scan(), 0u);
  Button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(Scan(), static_cast<u32>(WPAD_BUTTON_HOME));
  Button(SDL_CONTROLLER_BUTTON_START, false);
  Button(SDL_CONTROLLER_BUTTON_GUIDE, true);
  EXPECT_EQ(Scan(), static_cast<u32>(WPAD_BUTTON_HOME));
  Button(SDL_CONTROLLER_BUTTON_GUIDE, false);
  // SDL holds back a Guide release that comes too soon after its press.
  for (int tries = 0; tries < 100 && (Scan() & WPAD_BUTTON_HOME); ++tries) {
    SDL_Delay(10);
    Pump();
  }
  EXPECT_EQ(Scan(), 0u) << "Guide was let go";
  Button(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(Scan(), 0u) << "B means nothing here";
}

TEST_F(ControllerTest, PulledOutItLetsGoAndAnotherComes) {
  Plug();
  Button(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_EQ(Scan(), static_cast<u32>(WPAD_BUTTON_A));
  Unplug();
  EXPECT_EQ(controller.Open(), 0u);
  EXPECT_EQ(Scan(), 0u) << "A stayed held on a controller that is gone";
  Plug();
  EXPECT_EQ(controller.Open(), 1u);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Scan(), static_cast<u32>(WPAD_BUTTON_A));
}

TEST_F(ControllerTest, StickAndPadMoveTheHandFromWhereItIs) {
  Plug();
  platform::TapPoint point{};
  EXPECT_FALSE(controller.Frame(face, point)) << "at rest the mouse leads";
  face.State().SetPointer(true, 100, 200);
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  ASSERT_TRUE(controller.Frame(face, point));
  EXPECT_EQ(point.x, 101);
  EXPECT_EQ(point.y, 200);
  int frames = 1;
  while (point.x < 639 && frames < 120) {
    controller.Frame(face, point);
    ++frames;
  }
  EXPECT_LE(frames, 40) << "the right edge in well under a second";
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 4000);  // inside the dead zone
  EXPECT_FALSE(controller.Frame(face, point));
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  // The d-pad starts again from where the hand is now.
  face.State().SetPointer(true, 300, 300);
  Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  ASSERT_TRUE(controller.Frame(face, point));
  EXPECT_EQ(point.x, 300);
  EXPECT_EQ(point.y, 299);
  Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  EXPECT_FALSE(controller.Frame(face, point));
}

TEST_F(ControllerTest, WithoutAPointerTheHandStartsInTheMiddle) {
  Plug();
  Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  platform::TapPoint point{};
  ASSERT_TRUE(controller.Frame(face, point));
  EXPECT_EQ(point.x, 319);
  EXPECT_EQ(point.y, 240);
}

}  // namespace
