#include "GlibcRandom.h"

namespace platform {
namespace {

// glibc fills the words with the "minimal standard" generator, 16807 * x
// mod 2^31 - 1, by Schrage's method on signed 32-bit words: a seed above
// 2^31 is taken as negative, and the method's result for it is kept.
int32_t MinimalStandardNext(int32_t word) {
  const int32_t hi = word / 127773;
  const int32_t lo = word % 127773;
  int32_t next = 16807 * lo - 2836 * hi;
  if (next < 0) next += 2147483647;
  return next;
}

// glibc throws away the first ten rounds of the words, so that the
// numbers no longer show the seed's simple start.
constexpr int kDiscarded = 310;

}  // namespace

void GlibcRandom::Seed(uint32_t seed) {
  int32_t word = seed == 0 ? 1 : static_cast<int32_t>(seed);
  words[0] = static_cast<uint32_t>(word);
  for (int i = 1; i < kWords; ++i) {
    word = MinimalStandardNext(word);
    words[i] = static_cast<uint32_t>(word);
  }
  // glibc's front pointer starts three words after its rear one.
  oldest = 3;
  for (int i = 0; i < kDiscarded; ++i) Step();
}

uint32_t GlibcRandom::Step() {
  uint32_t& word = words[oldest];
  word += words[(oldest + kTap) % kWords];
  oldest = (oldest + 1) % kWords;
  return word;
}

int32_t GlibcRandom::Next() { return static_cast<int32_t>(Step() >> 1); }

}  // namespace platform
