// The failure screen's line in words: every kit load result, and the
// kit's record of the picture it refused.

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "PictureFailure.h"
#include "SpriteKit.h"

namespace {

using desktop::PictureFailure;

// Each refusal names the picture and gives a reason of its own; a result
// the kit does not have is still a line, with its number.
TEST(PictureFailure, EachLoadResultHasALineOfItsOwn) {
  const int results[] = {
      wsp::IMG_LOAD_ERROR_NOT_FOUND, wsp::IMG_LOAD_ERROR_INV_PNG,
      wsp::IMG_LOAD_ERROR_PNG_FAIL, wsp::IMG_LOAD_ERROR_WRONG_SIZE,
      wsp::IMG_LOAD_ERROR_ALREADY_INIT};
  const std::string unknown = PictureFailure::Line("HandPointer", 77);
  EXPECT_EQ(unknown,
            "numora: the picture HandPointer could not be decoded (result 77)");
  std::set<std::string> lines;
  for (int result : results) {
    const std::string line = PictureFailure::Line("HandPointer", result);
    SCOPED_TRACE(line);
    EXPECT_EQ(line.rfind("numora: the picture HandPointer ", 0), 0u);
    EXPECT_EQ(line.find("result"), std::string::npos)
        << "a known result in numbers";
    lines.insert(line);
  }
  EXPECT_EQ(lines.size(), std::size(results)) << "two results share a reason";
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
