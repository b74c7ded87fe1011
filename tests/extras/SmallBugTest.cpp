// The wandering bug, deterministic under a fixed seed.
#include <map>
#include <string>

#include "Console.h"
#include "ExtrasFixture.h"
#include "SmallBugCluster.h"

namespace {

const unsigned kSeed = 2008;

typedef ExtrasTest SmallBugTest;

// Under this seed the first Step turns the bug by +4 degrees (recorded from
// a run), so that a change of the wrong sign or none at all shows.
const unsigned kSeedTurningBy4 = 22;

TEST_F(SmallBugTest, BeforeTheFirstBugNothingIsDrawn) {
  SmallBugCluster cluster;
  EXPECT_TRUE(cluster.IsDone());
  EXPECT_EQ(cluster.GetBug(), nullptr);
  cluster.Render();
  EXPECT_TRUE(TakeDraws().empty());
}

TEST_F(SmallBugTest, TheBugStartsAtARandomSpotWithThreeDraws) {
  RAND_Seed(kSeed);
  // Takes the next four values in advance. Reseeding replays them: the first three must become x,
  // y and heading, and the fourth must still be next.
  int r[4];
  for (int& v : r) v = RAND_Next();

  SmallBugCluster cluster;
  RAND_Seed(kSeed);
  cluster.Initialize();
  ASSERT_NE(cluster.GetBug(), nullptr);
  EXPECT_FALSE(cluster.IsDone());
  EXPECT_EQ(cluster.GetBug()->GetXLoc(), r[0] % 640);
  EXPECT_EQ(cluster.GetBug()->GetYLoc(), r[1] % 480);
  EXPECT_EQ(cluster.GetBug()->GetAngle(), r[2] % 360);
  EXPECT_EQ(RAND_Next(), r[3]) << "exactly three calls";
  EXPECT_TRUE(TakeDraws().empty())
      << "nothing is drawn before the first Render";
}

TEST_F(SmallBugTest, ASecondPressWhileABugIsOutChangesNothing) {
  SmallBugCluster cluster;
  RAND_Seed(kSeed);
  cluster.Initialize();
  SmallBug* first = cluster.GetBug();
  int x = first->GetXLoc(), y = first->GetYLoc(), a = first->GetAngle();
  int nNext = RAND_Next();

  RAND_Seed(kSeed);
  // Brings the generator back to just after the first bug's three values, so a second Initialize
  // that drew any number would shift the comparison with nNext.
  for (int i = 0; i < 3; ++i) RAND_Next();
  cluster.Initialize();
  EXPECT_EQ(cluster.GetBug(), first);
  EXPECT_EQ(first->GetXLoc(), x);
  EXPECT_EQ(first->GetYLoc(), y);
  EXPECT_EQ(first->GetAngle(), a);
  EXPECT_EQ(RAND_Next(), nNext) << "no new bug was placed";
  cluster.Render();
  EXPECT_EQ(TakeDraws().size(), 1u);
}

TEST_F(SmallBugTest, OneStepMovesByTruncatedCoordinates) {
  // The expected places fit a move of 2 pixels from (100, 100) with the fraction cut off: heading
  // 45 gives 101.41, so 101, and heading 225 gives 98.59, so 98.
  struct Case {
    int heading, x, y;
  } cases[] = {
      {0, 102, 100}, {45, 101, 101}, {90, 100, 101}, {180, 98, 100},
      {225, 98, 98}, {270, 99, 98},  {360, 101, 99}, {-90, 100, 98},
  };
  std::string image = isImageServer.GetSmallBugImage()->GetAssetName();
  for (const Case& c : cases) {
    RAND_Seed(kSeed);
    SmallBug bug;
    bug.Initialize();
    bug.Place(100, 100, c.heading);
    // Reseeded after Initialize and Place, so that the step's own draw is the first from this
    // seed.
    RAND_Seed(kSeedTurningBy4);
    bug.Step();
    EXPECT_EQ(bug.GetXLoc(), c.x) << "heading " << c.heading;
    EXPECT_EQ(bug.GetYLoc(), c.y) << "heading " << c.heading;
    // Heading 0 shows the order: moving at 0 degrees reaches x = 102, while turning to 4 first
    // would reach 101.995 and be cut to 101.
    EXPECT_EQ(bug.GetAngle(), c.heading + 4)
        << "the move used the heading before the change";
    EXPECT_FALSE(bug.ShouldDelete());

    bug.Draw();
    std::vector<platform::DrawRecord> draws = TakeDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, image);
    EXPECT_EQ(draws[0].x, c.x);
    EXPECT_EQ(draws[0].y, c.y);
    EXPECT_TRUE(draws[0].refPixel);
    EXPECT_EQ(draws[0].alpha, 200);
    EXPECT_EQ(draws[0].zoom, 1.0f);
  }
}

// The table follows (heading + 90) / 2 in whole numbers: 271 gives 361 / 2 = 180. The negative
// rows tell truncation from rounding down, as -91 gives -1 / 2 = 0, not -1.
TEST_F(SmallBugTest, TheRotationIsHalfTheTurnedHeadingTruncatedTowardZero) {
  // Heading after the step's random change, and the rotation drawn with it.
  struct Case {
    int heading;
    f32 rotation;
  } cases[] = {
      {0, 45},   {-1, 44},   {-91, 0},   {-92, -1},
      {-93, -1}, {270, 180}, {271, 180}, {1000, 545},
  };
  for (const Case& c : cases) {
    SmallBug bug;
    RAND_Seed(kSeed);
    bug.Initialize();
    RAND_Seed(kSeedTurningBy4);
    // Starts 4 degrees short, so the known turn ends on the heading in the table.
    bug.Place(320, 240, c.heading - 4);
    bug.Step();
    ASSERT_EQ(bug.GetAngle(), c.heading);
    EXPECT_EQ(bug.GetSprite().GetRotation(), c.rotation)
        << "heading " << c.heading;
  }
}

TEST_F(SmallBugTest, TheHeadingChangeFavoursZero) {
  RAND_Seed(kSeed);
  SmallBug bug;
  bug.Initialize();
  std::map<int, int> counts;
  const int kSteps = 66000;
  for (int i = 0; i < kSteps; ++i) {
    // Going back to heading 0 each time makes the angle after the step that step's change alone,
    // and keeps the bug away from the edges.
    bug.Place(320, 240, 0);
    bug.Step();
    ++counts[bug.GetAngle()];
  }
  // Checked before counts[0] is used, since that would add a missing zero entry. Eleven different
  // whole numbers from -5 to 5 leave no gap.
  ASSERT_EQ(counts.size(), 11u);
  EXPECT_EQ(counts.begin()->first, -5);
  EXPECT_EQ(counts.rbegin()->first, 5);
  // 1/21 for each of the ten others, 2/21 for zero.
  double nOther = (kSteps - counts[0]) / 10.0;
  // Zero should come up twice as often as any other change. Ten single shares and one double make
  // twelve, so 66000 steps give about 5500 for each other value and 11000 for zero.
  EXPECT_NEAR(counts[0] / nOther, 2.0, 0.15);
  for (const auto& kv : counts) {
    if (kv.first != 0) {
      EXPECT_NEAR(kv.second / nOther, 1.0, 0.1) << kv.first;
    }
  }
}

// Positions 0, 640 and 480 still count as on the screen; one pixel further ends the bug.
// Truncation toward zero shapes the table: at heading 180 the move fits just under 2 pixels, so x
// = 1 comes to about -0.99 and lands on 0, while x = 0 lands on -1.
TEST_F(SmallBugTest, TheScreenEdgeItselfCountsAsOnTheScreen) {
  struct Case {
    int x, y, heading;
    int ex, ey;
    bool flagged;
  } cases[] = {
      {1, 100, 180, 0, 100, false},    {0, 100, 180, -1, 100, true},
      {638, 100, 0, 640, 100, false},  {639, 100, 0, 641, 100, true},
      {100, 479, 90, 100, 480, false}, {100, 480, 90, 100, 481, true},
      {100, 1, 270, 99, 0, false},     {100, 0, 270, 99, -1, true},
  };
  for (const Case& c : cases) {
    SmallBugCluster cluster;
    RAND_Seed(kSeed);
    cluster.Initialize();
    cluster.GetBug()->Place(c.x, c.y, c.heading);
    cluster.Render();
    std::vector<platform::DrawRecord> draws = TakeDraws();
    ASSERT_EQ(draws.size(), 1u) << "drawn once, also when leaving";
    EXPECT_EQ(draws[0].x, c.ex) << c.x << "," << c.y;
    EXPECT_EQ(draws[0].y, c.ey) << c.x << "," << c.y;
    EXPECT_EQ(cluster.IsDone(), c.flagged) << c.x << "," << c.y;
  }
}

TEST_F(SmallBugTest, ABugCrawlsUntilItLeavesAndANewOneCanFollow) {
  SmallBugCluster cluster;
  RAND_Seed(kSeed);
  cluster.Initialize();
  int nFrames = 0;
  platform::DrawRecord last{};
  // The frame limit keeps a bug that never leaves from hanging the test; the ASSERT after the loop
  // then fails.
  while (!cluster.IsDone() && nFrames < 200000) {
    // Read before Render, because the bug may be gone afterwards.
    int x = cluster.GetBug()->GetXLoc(), y = cluster.GetBug()->GetYLoc();
    cluster.Render();
    std::vector<platform::DrawRecord> draws = TakeDraws();
    ASSERT_EQ(draws.size(), 1u);
    last = draws[0];
    ASSERT_LE(std::abs(static_cast<int>(last.x) - x), 2);
    ASSERT_LE(std::abs(static_cast<int>(last.y) - y), 2);
    ++nFrames;
  }
  ASSERT_TRUE(cluster.IsDone());
  EXPECT_TRUE(last.x < 0 || last.x > 640 || last.y < 0 || last.y > 480);
  // Once the bug has left, Render draws nothing, and Initialize, which changed nothing while a bug
  // was out, starts a new one.
  cluster.Render();
  EXPECT_TRUE(TakeDraws().empty());
  cluster.Initialize();
  EXPECT_FALSE(cluster.IsDone());
}

}  // namespace
