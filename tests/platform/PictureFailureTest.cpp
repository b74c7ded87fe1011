// The failure screen's line in words: every kit load result, and the
// kit's record of the picture it refused.

#include <gtest/gtest.h>

#include "PictureFailure.h"
#include "SpriteKit.h"

namespace {

using desktop::PictureFailure;

TEST(PictureFailure, EveryLoadResultInWords) {
  const std::pair<int, const char*> cases[] = {
      {wsp::IMG_LOAD_ERROR_NOT_FOUND,
       "numora: the picture HandPointer has no data to decode"},
      {wsp::IMG_LOAD_ERROR_INV_PNG,
       "numora: the picture HandPointer is not an 8-bit PNG"},
      {wsp::IMG_LOAD_ERROR_PNG_FAIL,
       "numora: the picture HandPointer is a damaged PNG, or memory ran out decoding it"},
      {wsp::IMG_LOAD_ERROR_WRONG_SIZE,
       "numora: the picture HandPointer is not a multiple of 4 pixels wide and high"},
      {wsp::IMG_LOAD_ERROR_ALREADY_INIT,
       "numora: the picture HandPointer was decoded twice"},
      {77, "numora: the picture HandPointer could not be decoded (result 77)"},
  };
  for (const auto& [result, line] : cases) {
    EXPECT_EQ(PictureFailure::Line("HandPointer", result), line);
  }
}

TEST(PictureFailure, TheKitRemembersThePictureItRefused) {
  const unsigned char notPng[] = "no PNG at all";
  wsp::Image image;
  image.SetAssetName("Broken");
  ASSERT_EQ(image.LoadImage(notPng, wsp::IMG_LOAD_TYPE_BUFFER, sizeof notPng),
            wsp::IMG_LOAD_ERROR_INV_PNG);
  std::string name;
  EXPECT_EQ(wsp::Image::LastRefusal(name), wsp::IMG_LOAD_ERROR_INV_PNG);
  EXPECT_EQ(name, "Broken");
  wsp::Image missing;
  missing.SetAssetName("Missing");
  EXPECT_EQ(missing.LoadImage(nullptr, wsp::IMG_LOAD_TYPE_BUFFER, 0),
            wsp::IMG_LOAD_ERROR_NOT_FOUND);
  EXPECT_EQ(wsp::Image::LastRefusal(name), wsp::IMG_LOAD_ERROR_NOT_FOUND);
  EXPECT_EQ(name, "Missing");
}

}  // namespace
