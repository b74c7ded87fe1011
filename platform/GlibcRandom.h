// The C library's random generator as glibc gives it (rand and srand, the
// additive feedback generator of 31 words that glibc's random() uses), in
// plain code, so that one seed draws the same numbers on every system:
// Windows' C library has a 15-bit generator of its own, and whatever a
// program draws from one seed would come out otherwise there.
//
// It does not lock: a program draws its numbers on its one main thread.
// It is no source of secrets.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

class GlibcRandom {
 public:
  // The largest number Next gives, glibc's RAND_MAX.
  static constexpr int32_t kMax = 0x7fffffff;

  // As if srand(1) had been called, as in C.
  GlibcRandom() { Seed(1); }

  // What srand(seed) does.
  void Seed(uint32_t seed);

  // What rand() gives next: 0 to kMax.
  int32_t Next();

 private:
  static constexpr int kWords = 31;
  // The feedback's tap: each new word adds the one three places back.
  static constexpr int kTap = kWords - 3;

  uint32_t Step();

  std::array<uint32_t, kWords> words{};
  int oldest = 0;  // the word 31 places back, replaced by the next one
};

}  // namespace platform
