// Keys typed at once on the maker's splash, through the real world and
// view on the headless face, entered as the window enters typed keys: the
// first leaves the splash and every key reaches the keypad. Typed on the
// keypad, the same keys are entered once each.

#include <gtest/gtest.h>

#include <string>

#include "HeadlessConsole.h"
#include "ImageServer.h"
#include "KeyboardKeypad.h"
#include "SplashKeys.h"
#include "View.h"
#include "World.h"

namespace {

class SplashTyping : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::UseHeadlessFace(platform::HeadlessOptions{}));
    platform::CurrentFace().State().SetTypedKeyMap(
        desktop::KeyboardKeypad::Map());
    platform::headless::SetFrameObserver(
        [this](long, const std::vector<platform::DrawRecord>& draws) {
          splashKeys.Shown(draws);
        });
    window.InitVideo();
    window.Flush();
    // Decoded once: the program decodes its pictures once and never frees
    // them, and every case starts a fresh world on a fresh face.
    static const bool decoded = isImageServer.Initialize();
    ASSERT_TRUE(decoded);
    view.Initialize();
    world.SetView(&view);
    world.Initialize(640, 480);
    view.SetWorld(&world);
    Frame();
  }
  void TearDown() override { platform::headless::SetFrameObserver(nullptr); }

  // A frame of the frame loop, then the window's retrace: the shell looks
  // at the typed keys, and one of them points and taps.
  void Frame() {
    world.UpdateMovement(1.0f);
    view.Render();
    window.Flush();
    platform::Face& face = platform::CurrentFace();
    splashKeys.Frame(face);
    platform::TapPoint point;
    if (!face.State().TakeTypedTap(point)) return;
    platform::headless::SetPointer(static_cast<f32>(point.x),
                                   static_cast<f32>(point.y));
    platform::headless::TapRemote(WPAD_BUTTON_A);
  }

  void Type(const std::string& text) {
    platform::Face& face = platform::CurrentFace();
    for (char c : text) {
      platform::TapPoint point;
      ASSERT_TRUE(face.State().PointOfCharacter(std::string_view(&c, 1), point))
          << c;
      face.State().QueueTypedTap(point);
    }
    for (size_t i = 0; i < text.size() + 3; ++i) Frame();
  }

  desktop::SplashKeys splashKeys;
  wsp::GameWindow window;
  CalcView view;
  CalcWorld world;
};

TEST_F(SplashTyping, EveryKeyTypedAtOnceReachesTheKeypad) {
  struct Case {
    bool clickedFirst;  // the splash left with a click before typing
    const char* typed;
    const char* display;
  } const cases[] = {
      {false, "5+3=", "8"},
      {false, "6*8=", "48"},
      {true, "5+3=", "8"},
      {true, "6*8=", "48"},
  };
  // No 42: its spiral would reach sin and cos, which qemu's 32-bit
  // PowerPC cannot run.
  for (const Case& c : cases) {
    SetUp();
    ASSERT_EQ(world.GetGameState(), CalcWorld::SPLASH_SCREEN_VANTOR);
    if (c.clickedFirst) {
      platform::headless::TapRemote(WPAD_BUTTON_A);
      Frame();
      Frame();
      ASSERT_EQ(world.GetGameState(), CalcWorld::CALCULATING);
    }
    Type(c.typed);
    EXPECT_EQ(world.GetGameState(), CalcWorld::CALCULATING) << c.typed;
    EXPECT_STREQ(world.GetDisplayString(), c.display)
        << c.typed << (c.clickedFirst ? " after a click" : " on the splash");
  }
}

// The splash's own rules stand: without a key it waits, and A alone
// leaves it without entering anything.
TEST_F(SplashTyping, TheSplashStillWaitsForAOrItsTimeOut) {
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(world.GetGameState(), CalcWorld::SPLASH_SCREEN_VANTOR);
  platform::headless::SetPointer(262, 240);  // on the 5 key
  platform::headless::TapRemote(WPAD_BUTTON_A);
  Frame();
  Frame();
  EXPECT_EQ(world.GetGameState(), CalcWorld::CALCULATING);
  EXPECT_STREQ(world.GetDisplayString(), "0");
}

}  // namespace
