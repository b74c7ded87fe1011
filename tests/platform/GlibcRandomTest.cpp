// The program's random numbers are glibc's on every system: the numbers of
// glibc's rand after srand, taken from a glibc program, for seeds on both
// sides of 2^31 (glibc reads the seed as a signed word), and on glibc
// itself the same as its rand for many numbers.
#include "GlibcRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct GlibcNumbers {
  uint32_t seed;
  int32_t first[3];
  int32_t thousandth;
};

// Printed by glibc 2.36's rand after srand(seed).
constexpr GlibcNumbers kGlibc[] = {
    {1, {1804289383, 846930886, 1681692777}, 1143565421},
    {4242, {475847265, 515213143, 1724485243}, 1696841731},
    {0x80000000u, {1336741213, 1210407648, 1447044896}, 193932953},
    {0xffffffffu, {254925627, 1205188300, 366127624}, 1892540048},
};

TEST(GlibcRandom, DrawsGlibcsNumbersForEachSeed) {
  for (const GlibcNumbers& want : kGlibc) {
    platform::GlibcRandom random;
    random.Seed(want.seed);
    for (int32_t first : want.first) {
      EXPECT_EQ(random.Next(), first) << "seed " << want.seed;
    }
    for (int i = 4; i < 1000; ++i) random.Next();
    EXPECT_EQ(random.Next(), want.thousandth) << "seed " << want.seed;
  }
}

// As in C: no seed draws as seed 1, and glibc takes seed 0 as 1.
TEST(GlibcRandom, UnseededAndSeedZeroDrawAsSeedOne) {
  platform::GlibcRandom unseeded;
  platform::GlibcRandom zero;
  zero.Seed(0);
  for (int32_t first : kGlibc[0].first) {
    EXPECT_EQ(unseeded.Next(), first);
    EXPECT_EQ(zero.Next(), first);
  }
}

TEST(GlibcRandom, ReseedingStartsTheSequenceAgain) {
  platform::GlibcRandom random;
  random.Seed(4242);
  for (int i = 0; i < 50; ++i) random.Next();
  random.Seed(4242);
  EXPECT_EQ(random.Next(), kGlibc[1].first[0]);
}

#ifdef __GLIBC__
TEST(GlibcRandom, SameAsThisCLibrarysRand) {
  for (uint32_t seed :
       {1u, 2u, 7u, 2008u, 123456789u, 0x7fffffffu, 0x80000001u, 0xdeadbeefu}) {
    platform::GlibcRandom random;
    random.Seed(seed);
    std::srand(seed);
    for (int i = 0; i < 10000; ++i) {
      ASSERT_EQ(random.Next(), std::rand())
          << "seed " << seed << ", number " << i;
    }
  }
}
#endif

}  // namespace
