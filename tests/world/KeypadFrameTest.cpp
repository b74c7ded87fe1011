// One keypad frame as the real view draws it from the real world: the
// number 1234.5678 typed key by key, the pointer resting on the 5 key (its
// ring and the hand over it), compared with its golden screenshot. Keys are
// found by their rectangles in the keypad layout, so the test presses what
// a user would.

#include <gtest/gtest.h>

#include <cstring>

#include "GoldenImage.h"
#include "HeadlessConsole.h"
#include "ImageServer.h"
#include "KeypadLayout.h"
#include "View.h"
#include "World.h"

namespace {

// The centre of the key that the character types.
bool CentreOf(char c, int& x, int& y) {
  for (const KeypadLayout::Key& key : KeypadLayout::kKeys) {
    if (std::strchr(key.szTyped, c) && c != '\0') {
      x = (key.xMin + key.xMax) / 2;
      y = (key.yMin + key.yMax) / 2;
      return true;
    }
  }
  return false;
}

class KeypadFrame : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::UseHeadlessFace(platform::HeadlessOptions{}));
    window.InitVideo();
    window.Flush();
    ASSERT_TRUE(isImageServer.Initialize());
    view.Initialize();
    world.SetView(&view);
    world.Initialize(640, 480);
    view.SetWorld(&world);
  }

  // One frame of the frame loop: the world reads the controllers, the view
  // draws, the window shows it.
  void Frame() {
    world.UpdateMovement(1.0f);
    view.Render();
    window.Flush();
  }

  void Tap(int x, int y) {
    platform::headless::SetPointer(static_cast<f32>(x), static_cast<f32>(y));
    platform::headless::TapRemote(WPAD_BUTTON_A);
    Frame();
    Frame();  // and released again before the next key
  }

  wsp::GameWindow window;
  CalcView view;
  CalcWorld world;
};

TEST_F(KeypadFrame, MatchesGolden) {
  Tap(320, 240);  // leaves the splash
  ASSERT_EQ(world.GetGameState(), CalcWorld::CALCULATING);
  for (const char* p = "1234.5678"; *p; ++p) {
    int x = 0, y = 0;
    ASSERT_TRUE(CentreOf(*p, x, y)) << *p;
    Tap(x, y);
  }
  ASSERT_STREQ(world.GetDisplayString(), "1234.5678");

  platform::headless::SetPointer(268, 246);  // on the 5 key, not pressed
  Frame();
  ASSERT_EQ(world.GetFocusedObject(), CalcWorld::OBJ_5);
  ExpectMatchesGolden("keypad_frame", platform::headless::ShownPixels());
}

}  // namespace
