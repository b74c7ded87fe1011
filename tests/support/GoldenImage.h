// Compares a screenshot with its golden picture, tests/golden/<name>.png.
// The headless face draws the same pixels on every run, so every pixel must
// match: each channel may be off by one level, for SDL's blend rounding
// (its blitters take other code paths on other processors), and no pixel
// may be off by more, so that a single missing speck fails.
//
// On a mismatch the screenshot is written beside the golden as
// <name>_err.png. A missing golden fails the test; with the environment
// switch NUMORA_UPDATE_GOLDENS=1 every golden compared is (re)written from
// the screenshot instead and the comparison passes. It deliberately does not
// crop, scale or mask regions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct GoldenTolerance {
  int nChannel = 1;  // largest difference of one channel still equal
};

class GoldenImage {
 public:
  using Tolerance = GoldenTolerance;

  struct Frame {
    int nWidth;
    int nHeight;
    const std::vector<uint8_t>& rgba;  // rows top to bottom
  };

  // Compares against the golden of that name under dir, honouring the
  // update switch when bUpdate is true.
  static ::testing::AssertionResult Matches(const std::string& dir,
                                            const std::string& name,
                                            const Frame& frame,
                                            const Tolerance& tolerance,
                                            bool bUpdate);

  // Compares against tests/golden/<name>.png; the switch is read from the
  // environment.
  static ::testing::AssertionResult Matches(
      const std::string& name, const Frame& frame,
      const Tolerance& tolerance = Tolerance());

  static bool UpdateRequested();

 private:
  static ::testing::AssertionResult Compare(const std::string& goldenPath,
                                            const std::string& errPath,
                                            const Frame& frame,
                                            const Tolerance& tolerance);
};

// The usual call: a 640 x 480 RGBA screenshot against tests/golden/<name>.png.
void ExpectMatchesGolden(const std::string& name,
                         const std::vector<uint8_t>& rgba640x480);
