/*
 * Tests the golden comparison through the overload that takes the folder and the update flag, so
 * neither the real goldens nor the environment plays a part. The first test starts without a
 * golden; the others first store a grey one by calling Check with true, then compare changed
 * pictures with it. They check the returned result and, where it matters, which files are left in
 * the folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GoldenImage.h"
#include "PngCodec.h"
#include "TempFolder.h"

namespace {

// Width and height differ, so that swapping them would show. A picture is 192 pixels or 768 bytes.
constexpr int kW = 16;
constexpr int kH = 12;

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

class GoldenImageTest : public ::testing::Test {
 protected:
  ::testing::AssertionResult Check(const std::vector<uint8_t>& rgba,
                                   bool bUpdate = false) {
    return GoldenImage::Matches(dir, "shot", GoldenImage::Frame{kW, kH, rgba},
                                GoldenImage::Tolerance{}, bUpdate);
  }

  static std::vector<uint8_t> Grey() {
    // Level 100 leaves room for the changes made below: -100 reaches 0 and +155 reaches 255, so no
    // byte wraps round.
    return std::vector<uint8_t>(kW * kH * 4, 100);
  }

  // Must stay declared before dir, which is initialised from it.
  TempFolder folder;
  const std::string dir = folder.Path();
};

TEST_F(GoldenImageTest, MissingGoldenFailsUnlessUpdateIsAsked) {
  const auto result = Check(Grey());
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("NUMORA_UPDATE_GOLDENS=1"),
            std::string::npos);
  // A failed comparison must not create the golden itself, or the next run would pass.
  EXPECT_FALSE(Exists(dir + "/shot.png"));

  EXPECT_TRUE(Check(Grey(), true));
  PngCodec::Pixels written;
  ASSERT_TRUE(PngCodec::Read(dir + "/shot.png", written));
  EXPECT_EQ(written.nWidth, kW);
  EXPECT_EQ(written.nHeight, kH);
  EXPECT_EQ(written.rgba, Grey());
  EXPECT_TRUE(Check(Grey()));
}

TEST_F(GoldenImageTest, UpdateOverwritesAnExistingGolden) {
  ASSERT_TRUE(Check(Grey(), true));
  std::vector<uint8_t> white(kW * kH * 4, 255);
  EXPECT_FALSE(Check(white));
  EXPECT_TRUE(Check(white, true));
  EXPECT_TRUE(Check(white));
  // The failed comparison with white wrote this file; the update and the match after it must leave
  // none.
  EXPECT_FALSE(Exists(dir + "/shot_err.png"));
}

// One level per channel is allowed, and not a single pixel beyond it.
TEST_F(GoldenImageTest, ToleranceDecidesAndMismatchWritesTheScreenshot) {
  struct Case {
    const char* what;
    int nPixels;   // pixels changed
    int nChannel;  // which channel
    int nDelta;
    bool bMatches;
  };
  const Case cases[] = {
      {"every pixel one level up", kW * kH, 0, 1, true},
      {"every pixel one level down", kW * kH, 2, -1, true},
      {"one pixel two levels off", 1, 1, 2, false},
      {"one pixel two levels down", 1, 2, -2, false},
      {"alpha beyond, many pixels", 40, 3, -100, false},
      {"one pixel far off", 1, 0, 155, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Storing the golden again also removes the previous case's _err.png, so the check for that
    // file below concerns this case alone.
    ASSERT_TRUE(Check(Grey(), true));
    std::vector<uint8_t> shot = Grey();
    // Changes one channel of the first nPixels pixels: for "one pixel two levels off", byte 1 goes
    // from 100 to 102.
    for (int p = 0; p < c.nPixels; ++p) shot[p * 4 + c.nChannel] += c.nDelta;
    EXPECT_EQ(static_cast<bool>(Check(shot)), c.bMatches);
    EXPECT_EQ(Exists(dir + "/shot_err.png"), !c.bMatches);
    if (!c.bMatches) {
      PngCodec::Pixels err;
      ASSERT_TRUE(PngCodec::Read(dir + "/shot_err.png", err));
      EXPECT_EQ(err.rgba, shot);
    }
  }
}

TEST_F(GoldenImageTest, SizeMismatchFails) {
  ASSERT_TRUE(Check(Grey(), true));
  // 20 x 12 pixels with a buffer of the right length, so the failure comes from the golden's
  // dimensions; the 10-byte buffer below fails earlier, at the length check.
  std::vector<uint8_t> wider((kW + 4) * kH * 4, 100);
  EXPECT_FALSE(GoldenImage::Matches(dir, "shot",
                                    GoldenImage::Frame{kW + 4, kH, wider},
                                    GoldenImage::Tolerance{}, false));
  std::vector<uint8_t> shortBuffer(10, 100);
  EXPECT_FALSE(Check(shortBuffer));
}

}  // namespace
