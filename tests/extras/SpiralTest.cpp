// The spiral burst, deterministic under a fixed seed.
#include <string>

#include "Console.h"
#include "ExtrasFixture.h"
#include "SpiralCluster.h"

namespace {

const unsigned kSeed = 4242;

// Both edges are inclusive: x = 640 or y = 480 still counts as on the screen, the same rule that
// ShouldDelete is held to in the edge test below.
bool OffScreen(const platform::DrawRecord& d) {
  return d.x < 0 || d.x > 640 || d.y < 0 || d.y > 480;
}

typedef ExtrasTest SpiralTest;

TEST_F(SpiralTest, BeforeTheFirstBurstNothingIsDrawn) {
  SpiralCluster cluster;
  EXPECT_TRUE(cluster.IsDone());
  cluster.Render();
  EXPECT_TRUE(TakeDraws().empty());
  EXPECT_TRUE(cluster.IsDone());
}

TEST_F(SpiralTest, SpecksStartOnARingWithTheRoundedPi) {
  SpiralCluster cluster;
  RAND_Seed(kSeed);
  cluster.Initialize();
  const auto& specks = cluster.GetParticles();
  ASSERT_EQ(specks.size(), 180u);
  EXPECT_FALSE(cluster.IsDone());
  // Each position is the truncated point on a circle of radius 75 around (320, 240). At 90 degrees
  // the sine falls just short of 1, so y is 314 and not 315; at 270 degrees the cosine is slightly
  // negative, so x is 319.
  struct Case {
    int degrees, x, y;
  } cases[] = {{0, 395, 240},
               {90, 320, 314},
               {180, 245, 240},
               {270, 319, 165},
               {358, 394, 237}};
  for (const Case& c : cases) {
    // Specks are 2 degrees apart, so 358 degrees is index 179, the last of the 180.
    const SpiralParticle* p = specks[static_cast<size_t>(c.degrees / 2)];
    EXPECT_EQ(p->GetXLoc(), c.x) << c.degrees << " degrees";
    EXPECT_EQ(p->GetYLoc(), c.y) << c.degrees << " degrees";
  }
  EXPECT_TRUE(TakeDraws().empty())
      << "nothing is drawn before the first Render";
}

TEST_F(SpiralTest, EachSpeckDrawsOneRandomPhaseInCreationOrder) {
  RAND_Seed(kSeed);
  std::vector<int> expected;
  // One value more than there are specks: the extra one shows where the generator stands after
  // Initialize.
  for (int i = 0; i < 181; ++i) expected.push_back(RAND_Next());

  SpiralCluster cluster;
  // Seeding again replays the same sequence, so speck i must have taken value i.
  RAND_Seed(kSeed);
  cluster.Initialize();
  const auto& specks = cluster.GetParticles();
  for (size_t i = 0; i < specks.size(); ++i) {
    ASSERT_EQ(specks[i]->GetAngleOffset(), expected[i] % 360) << "speck " << i;
    EXPECT_EQ(specks[i]->GetCurStep(), 0);
    EXPECT_FALSE(specks[i]->ShouldDelete());
  }
  EXPECT_EQ(RAND_Next(), expected[180]) << "exactly 180 calls";
}

TEST_F(SpiralTest, OneSpeckFollowsItsSpiral) {
  RAND_Seed(SeedGiving(0, 360));
  SpiralParticle speck;
  speck.Initialize(395, 240);
  // The table below holds only for phase 0, so a seed that gave another phase ends the test here.
  ASSERT_EQ(speck.GetAngleOffset(), 0);

  // Step number, then the counter and the truncated position after it.
  struct Case {
    // The counter gains 1 a step up to 99. After that a step adds 1 and then a hundredth of the
    // result in whole numbers: 99 becomes 100 + 1 = 101, and 101 becomes 102 + 1 = 103.
    int step, counter, x, y;
  } cases[] = {
      {1, 1, 395, 240},     {2, 2, 395, 240},     {10, 10, 395, 240},
      {45, 45, 398, 243},   {90, 90, 395, 248},   {99, 99, 393, 249},
      {100, 101, 393, 249}, {101, 103, 392, 250}, {150, 202, 376, 232},
      {151, 205, 376, 231}, {200, 369, 431, 245}, {250, 638, 403, 176},
  };
  int nStep = 0;
  for (const Case& c : cases) {
    // The same speck is stepped on from row to row, so the rows must stay in ascending order of
    // step.
    while (nStep < c.step) {
      speck.Step();
      ++nStep;
    }
    EXPECT_EQ(speck.GetCurStep(), c.counter) << "step " << c.step;
    EXPECT_EQ(speck.GetSprite().GetX(), c.x) << "step " << c.step;
    EXPECT_EQ(speck.GetSprite().GetY(), c.y) << "step " << c.step;
    EXPECT_FALSE(speck.ShouldDelete()) << "step " << c.step;
  }
  // Stepping moves the sprite only; the speck's own location is still its starting point.
  EXPECT_EQ(speck.GetXLoc(), 395);
  EXPECT_EQ(speck.GetYLoc(), 240);
}

TEST_F(SpiralTest, TheScreenEdgeItselfCountsAsOnTheScreen) {
  // The first step moves 0.1 pixel along the phase, which truncation toward
  // zero may or may not show.
  struct Case {
    // From x = 640, phase 0 reaches 640.1, which truncates back to 640 and stays. From x = -1 it
    // reaches -0.9, which truncates to 0, so that speck is not flagged either, while phase 180
    // reaches -1.1 and is.
    int phase, x, y;
    bool flagged;
  } cases[] = {
      {0, 640, 240, false}, {0, 641, 240, true},  {0, 320, 480, false},
      {0, 320, 481, true},  {180, 0, 240, false}, {180, -1, 240, true},
      {0, -1, 240, false},  {270, 320, 0, false}, {270, 320, -1, true},
      {90, 320, -1, false},
  };
  for (const Case& c : cases) {
    RAND_Seed(SeedGiving(c.phase, 360));
    SpiralParticle speck;
    speck.Initialize(c.x, c.y);
    speck.Step();
    EXPECT_EQ(speck.ShouldDelete(), c.flagged)
        << c.x << "," << c.y << " phase " << c.phase;
    speck.Draw();
    ASSERT_EQ(TakeDraws().size(), 1u) << "a flagged speck still draws";
  }
}

TEST_F(SpiralTest, ABurstEndsWithinItsLastSpecksSteps) {
  for (unsigned seed : {kSeed, 1u, 77u}) {
    SpiralCluster cluster;
    RAND_Seed(seed);
    cluster.Initialize();
    std::string image = isImageServer.GetBlackSpeckImage()->GetAssetName();
    int nFrames = 0;
    int nFirstGone = 0;
    int nExpectedCounter = 0;
    // The cap turns a burst that never ends into a failed check after the loop instead of a hang.
    while (!cluster.IsDone() && nFrames < 1000) {
      size_t nBefore = cluster.GetParticles().size();
      cluster.Render();
      ++nFrames;
      // The counter rule of a single speck, followed here for the whole cluster, since all specks
      // start at 0 together.
      nExpectedCounter = (nExpectedCounter + 1) + (nExpectedCounter + 1) / 100;
      // Taking the draws also empties the record, so each frame is counted on its own.
      std::vector<platform::DrawRecord> draws = TakeDraws();
      size_t nAfter = cluster.GetParticles().size();

      // Every speck alive at the start of the frame draws once, the ones
      // leaving at their off-screen spot, and only those leave.
      ASSERT_EQ(draws.size(), nBefore) << "frame " << nFrames;
      size_t nOff = 0;
      for (const platform::DrawRecord& d : draws) {
        if (OffScreen(d)) ++nOff;
        ASSERT_EQ(d.image, image);
        ASSERT_EQ(d.alpha, 200);
        ASSERT_TRUE(d.refPixel);
      }
      ASSERT_EQ(nBefore - nAfter, nOff) << "frame " << nFrames;
      if (nOff && !nFirstGone) nFirstGone = nFrames;
      // None skipped: every one left has stepped in every frame.
      for (const SpiralParticle* p : cluster.GetParticles()) {
        ASSERT_EQ(p->GetCurStep(), nExpectedCounter) << "frame " << nFrames;
      }
    }
    EXPECT_TRUE(cluster.IsDone()) << "seed " << seed;
    EXPECT_LE(nFrames, 389) << "seed " << seed;
    // If no speck was ever seen leaving, nFirstGone is still 0 and this fails too.
    EXPECT_GE(nFirstGone, 342) << "seed " << seed;

    // Idle again, it can start over.
    cluster.Initialize();
    EXPECT_EQ(cluster.GetParticles().size(), 180u);
  }
}

}  // namespace
