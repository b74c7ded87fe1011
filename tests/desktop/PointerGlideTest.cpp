// How the stick moves the hand: quickly across the screen, precisely for a
// short push, not at all at rest, and never off the drawing space.

#include <gtest/gtest.h>

#include "PointerGlide.h"

namespace {

using desktop::PointerGlide;

int FramesToReachRight(PointerGlide& glide) {
  int frames = 0;
  while (glide.X() < 639 && frames < 600) {
    glide.Step(1.0f, 0.0f);
    ++frames;
  }
  return frames;
}

TEST(PointerGlide, CrossesTheScreenWellUnderASecond) {
  PointerGlide glide;
  glide.Place(0, 240);
  int frames = FramesToReachRight(glide);
  EXPECT_LE(frames, 40) << "frames at 60 a second";
  EXPECT_EQ(glide.X(), 639);
  EXPECT_EQ(glide.Y(), 240);
}

TEST(PointerGlide, AShortPushMovesPixelByPixel) {
  PointerGlide glide;
  glide.Place(100, 100);
  ASSERT_TRUE(glide.Step(1.0f, 0.0f));
  EXPECT_EQ(glide.X(), 101);
  glide.Step(0.0f, 0.0f);
  ASSERT_TRUE(glide.Step(0.0f, -1.0f));
  EXPECT_EQ(glide.X(), 101);
  EXPECT_EQ(glide.Y(), 99) << "a new push starts slow again";
  // Three short pushes of three frames land within a key's width.
  glide.Step(0.0f, 0.0f);
  for (int push = 0; push < 3; ++push) {
    for (int frame = 0; frame < 3; ++frame) glide.Step(-1.0f, 0.0f);
    glide.Step(0.0f, 0.0f);
  }
  EXPECT_GE(glide.X(), 101 - 3 * 7);
  EXPECT_LT(glide.X(), 101);
}

TEST(PointerGlide, ADiagonalIsNoFasterThanAStraightPush) {
  PointerGlide straight;
  PointerGlide diagonal;
  straight.Place(0, 0);
  diagonal.Place(0, 0);
  for (int i = 0; i < 10; ++i) {
    straight.Step(1.0f, 0.0f);
    diagonal.Step(1.0f, 1.0f);
  }
  int reached = straight.X();
  int diagonalReached =
      diagonal.X() * diagonal.X() + diagonal.Y() * diagonal.Y();
  EXPECT_LE(diagonalReached, (reached + 1) * (reached + 1));
}

TEST(PointerGlide, StaysOnTheDrawingSpace) {
  PointerGlide glide;
  glide.Place(5, 5);
  for (int i = 0; i < 100; ++i) glide.Step(-1.0f, -1.0f);
  EXPECT_EQ(glide.X(), 0);
  EXPECT_EQ(glide.Y(), 0);
  for (int i = 0; i < 100; ++i) glide.Step(1.0f, 1.0f);
  EXPECT_EQ(glide.X(), 639);
  EXPECT_EQ(glide.Y(), 479);
}

TEST(PointerGlide, StickDeadZoneAndCurve) {
  struct Case {
    int axis;
    float push;
  } const cases[] = {
      {0, 0.0f},      {8000, 0.0f},     {-8000, 0.0f},  // inside the dead zone
      {32767, 1.0f},  {-32768, -1.0f},                  // full
      {20479, 0.25f}, {-20479, -0.25f},  // halfway past it: squared
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(PointerGlide::StickPush(c.axis), c.push, 0.01f) << c.axis;
  }
  PointerGlide glide;
  glide.Place(50, 50);
  EXPECT_FALSE(glide.Step(0.0f, 0.0f));
  EXPECT_EQ(glide.X(), 50);
}

}  // namespace
