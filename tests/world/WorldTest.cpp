// The world's update where a headless run of the whole program cannot reach
// or see: its counter over a very long run and the spiral's own state.
#include <gtest/gtest.h>

#include <cstdint>

#include "HeadlessConsole.h"
#include "ImageServer.h"
#include "World.h"

// Reaches the world's private state.
struct CalcWorldTestAccess {
  static int32_t& Counter(CalcWorld& w) { return w.nGameStateCounter; }
  static Calculator& TheCalculator(CalcWorld& w) { return w.TheCalculator; }
  static SpiralCluster& Spiral(CalcWorld& w) { return w.TheSpiralCluster; }
};
using Access = CalcWorldTestAccess;

namespace {

class WorldTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    wsp::GameWindow window;
    window.InitVideo();
    ASSERT_TRUE(isImageServer.Initialize());
  }

  // A world past its splash screen, the pointer in an empty keypad cell.
  void SetUp() override {
    world.Initialize(640, 480);
    platform::headless::SetPointer(550, 180);
    platform::headless::TapRemote(WPAD_BUTTON_A);
    world.UpdateMovement(1.0f);
    ASSERT_EQ(world.GetGameState(), CalcWorld::CALCULATING);
  }

  // One frame of the world with its extras, as the frame loop runs it.
  void Frame() {
    world.UpdateMovement(1.0f);
    world.RenderClusters();
  }

  void Enter(std::initializer_list<Calculator::eCalcInputType> keys) {
    for (Calculator::eCalcInputType k : keys)
      Access::TheCalculator(world).NewCalculatorInput(k);
  }

  CalcWorld world;
};

TEST_F(WorldTest, TheCounterStopsAtItsMaximumInsteadOfOverflowing) {
  Access::Counter(world) = INT32_MAX - 2;
  for (int i = 0; i < 5; ++i) world.UpdateMovement(1.0f);
  EXPECT_EQ(Access::Counter(world), INT32_MAX);
  EXPECT_EQ(world.GetGameState(), CalcWorld::CALCULATING);
}

TEST_F(WorldTest, ANumberThatOnlyShowsAs42StartsNoSpiral) {
  Enter({Calculator::INP_4, Calculator::INP_1, Calculator::INP_DOT});
  for (int i = 0; i < 10; ++i) Enter({Calculator::INP_9});
  ASSERT_STREQ(world.GetDisplayString(), "42");
  ASSERT_NE(Access::TheCalculator(world).GetDisplayNumber(), 42.0);
  Frame();
  EXPECT_TRUE(Access::Spiral(world).IsDone());
}

TEST_F(WorldTest, WhileTheValueStays42ANewSpiralFollowsTheLastAtOnce) {
  Enter({Calculator::INP_4, Calculator::INP_2});
  Frame();
  ASSERT_EQ(Access::Spiral(world).GetParticles().size(), 180u);

  // A burst lasts at most 389 frames; the next one must start in the update
  // right after the last speck went, so no frame is ever without specks.
  bool restarted = false;
  size_t previous = 180;
  for (int frame = 0; frame < 400 && !restarted; ++frame) {
    world.UpdateMovement(1.0f);
    const size_t live = Access::Spiral(world).GetParticles().size();
    ASSERT_GT(live, 0u) << "frame " << frame << " starts without specks";
    restarted = live == 180 && previous < 180;
    previous = live;
    world.RenderClusters();
  }
  EXPECT_TRUE(restarted);
}

}  // namespace
