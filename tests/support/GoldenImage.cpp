/*
 * Decides whether a screenshot equals a stored PNG, or stores it as the new golden. The overload
 * without a folder fills in the golden directory and the environment switch, then calls the one
 * that does the work: it checks the buffer's length, and either writes the golden or hands over to
 * Compare. Compare checks the dimensions before it counts differing pixels. The _err.png follows
 * the outcome: a mismatch writes it, a match or an update removes it.
 */
#include "GoldenImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PngCodec.h"

namespace {

PngCodec::Pixels ToPixels(const GoldenImage::Frame& frame) {
  return PngCodec::Pixels{frame.nWidth, frame.nHeight, frame.rgba};
}

}  // namespace

bool GoldenImage::UpdateRequested() {
  // getenv gives null when the variable is unset. Only the exact text "1" counts, so "true" or
  // "01" leaves the goldens alone.
  const char* value = std::getenv("NUMORA_UPDATE_GOLDENS");
  return value && std::strcmp(value, "1") == 0;
}

::testing::AssertionResult GoldenImage::Matches(const std::string& name,
                                                const Frame& frame,
                                                const Tolerance& tolerance) {
  return Matches(NUMORA_GOLDEN_DIR, name, frame, tolerance, UpdateRequested());
}

::testing::AssertionResult GoldenImage::Matches(const std::string& dir,
                                                const std::string& name,
                                                const Frame& frame,
                                                const Tolerance& tolerance,
                                                bool bUpdate) {
  const std::string goldenPath = dir + "/" + name + ".png";
  const std::string errPath = dir + "/" + name + "_err.png";
  // Comes before any write or comparison, because Compare indexes this buffer by the golden's
  // length. A 640 x 480 frame needs 1 228 800 bytes.
  if (frame.rgba.size() !=
      static_cast<size_t>(frame.nWidth) * frame.nHeight * 4) {
    return ::testing::AssertionFailure()
           << name << ": the screenshot has " << frame.rgba.size()
           << " bytes, not " << frame.nWidth << "x" << frame.nHeight << " RGBA";
  }
  if (bUpdate) {
    if (!PngCodec::Write(goldenPath, ToPixels(frame))) {
      return ::testing::AssertionFailure()
             << "cannot write golden " << goldenPath;
    }
    // A screenshot left by an earlier mismatch is out of date now. Usually there is none, so the
    // result of remove is ignored.
    std::remove(errPath.c_str());
    return ::testing::AssertionSuccess()
           << "golden " << goldenPath << " written";
  }
  return Compare(goldenPath, errPath, frame, tolerance);
}

::testing::AssertionResult GoldenImage::Compare(const std::string& goldenPath,
                                                const std::string& errPath,
                                                const Frame& frame,
                                                const Tolerance& tolerance) {
  PngCodec::Pixels golden;
  if (!PngCodec::Read(goldenPath, golden)) {
    return ::testing::AssertionFailure()
           << "golden " << goldenPath
           << " is missing or unreadable; run the test with "
              "NUMORA_UPDATE_GOLDENS=1 to create it";
  }
  // Equal dimensions, with the length check in Matches, let the loop below use one index for both
  // buffers.
  if (golden.nWidth != frame.nWidth || golden.nHeight != frame.nHeight) {
    PngCodec::Write(errPath, ToPixels(frame));
    return ::testing::AssertionFailure()
           << "golden " << goldenPath << " is " << golden.nWidth << "x"
           << golden.nHeight << ", the screenshot " << frame.nWidth << "x"
           << frame.nHeight << "; screenshot written to " << errPath;
  }
  int nDiffering = 0;
  int nWorst = 0;
  long nFirst = -1;
  for (size_t i = 0; i < golden.rgba.size(); i += 4) {
    int nPixelWorst = 0;
    for (size_t c = 0; c < 4; ++c) {
      // The bytes are promoted to int before the subtraction, so 100 - 101 is -1 and counts as 1
      // instead of wrapping to 255.
      nPixelWorst = std::max(nPixelWorst,
                             std::abs(golden.rgba[i + c] - frame.rgba[i + c]));
    }
    if (nPixelWorst > tolerance.nChannel) {
      // Kept as a pixel index and split up in the message: at width 640, byte 2564 is pixel 641,
      // so x 1, y 1.
      if (nFirst < 0) nFirst = static_cast<long>(i / 4);
      ++nDiffering;
    }
    // Includes differences within the tolerance, but is reported only when some pixel exceeds it.
    nWorst = std::max(nWorst, nPixelWorst);
  }
  if (nDiffering == 0) {
    std::remove(errPath.c_str());
    return ::testing::AssertionSuccess();
  }
  PngCodec::Write(errPath, ToPixels(frame));
  return ::testing::AssertionFailure()
         << nDiffering << " pixels differ from " << goldenPath
         << " by more than " << tolerance.nChannel << " (worst " << nWorst
         << ", first at x " << nFirst % frame.nWidth << " y "
         << nFirst / frame.nWidth << "); screenshot written to " << errPath
         << " (NUMORA_UPDATE_GOLDENS=1 accepts it)";
}

void ExpectMatchesGolden(const std::string& name,
                         const std::vector<uint8_t>& rgba640x480) {
  // EXPECT_TRUE lets the test go on after a mismatch, so one test can compare several pictures.
  EXPECT_TRUE(
      GoldenImage::Matches(name, GoldenImage::Frame{640, 480, rgba640x480}));
}
