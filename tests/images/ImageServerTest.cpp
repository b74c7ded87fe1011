// The image server's load over the embedded pictures and over tables with
// one bad picture: what it answers, what it records, and which fields end up
// decoded, undecoded or null.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DecodedPictures.h"
#include "ImageServer.h"
#include "PngProbe.h"
#include "Sprites/BlackDot.h"
#include "Sprites/ButtonStdHighlight.h"
#include "Sprites/ButtonWideHighlight.h"
#include "Sprites/CalcBackground.h"
#include "Sprites/CalcFont32.h"
#include "Sprites/CourierNewFont16.h"
#include "Sprites/HandPointer.h"
#include "Sprites/SmallBug.h"
#include "Sprites/VantorSplashScreen.h"

namespace {

using Accessor = wsp::Image* (ImageServer::*)() const;
const Accessor kAccessors[9] = {
    &ImageServer::GetCalcBackgroundImage,     &ImageServer::GetButtonStdHighlightImage,
    &ImageServer::GetButtonWideHighlightImage, &ImageServer::GetCalcFont32Image,
    &ImageServer::GetVantorSplashScreenImage,  &ImageServer::GetHandPointerImage,
    &ImageServer::GetCourierNewFont16Image,    &ImageServer::GetBlackSpeckImage,
    &ImageServer::GetSmallBugImage,
};

// Opens the server's seam and its record for inspection. Unlike the
// program's server it frees its pictures, so that a test run leaks nothing.
class TestImageServer : public ImageServer {
 public:
  TestImageServer() = default;
  ~TestImageServer() { Free(); }

  // Frees what an earlier Initialize decoded, before the next one.
  void Free() {
    for (const Accessor get : kAccessors) delete (this->*get)();
    for (int i = 0; i < NUM_PICTURES; ++i) ClearSlot(i);
  }

  using ImageServer::Initialize;
  using ImageServer::NUM_PICTURES;
  using ImageServer::PictureSource;
  using Table = PictureSource[NUM_PICTURES];

  const char* LastError() const { return szLastError; }
  int LastErrorCode() const { return nLastError; }

 private:
  void ClearSlot(int i) {
    wsp::Image** fields[NUM_PICTURES] = {
        &pCalcBackgroundImage,     &pButtonStdHighlightImage, &pButtonWideHighlightImage,
        &pCalcFont32Image,         &pVantorSplashScreenImage, &pHandPointerImage,
        &pCourierNewFont16Image,   &pBlackSpeckImage,         &pSmallBugImage};
    *fields[i] = nullptr;
  }
};

struct Expected {
  const char* szName;
  u32 nWidth;
  u32 nHeight;
};
const Expected kPictures[9] = {
    {"CalcBackground", 640, 480},     {"ButtonStdHighlight", 80, 56},
    {"ButtonWideHighlight", 140, 56}, {"CalcFont32", 304, 592},
    {"VantorSplashScreen", 640, 480}, {"HandPointer", 96, 96},
    {"CourierNewFont16", 160, 304},   {"BlackSpeck", 8, 8},
    {"SmallBug", 16, 12},
};

void FillEmbedded(TestImageServer::Table& table) {
  const unsigned char* bytes[9] = {CalcBackground, ButtonStdHighlight, ButtonWideHighlight,
                                   CalcFont32,     VantorSplashScreen, HandPointer,
                                   CourierNewFont16, BlackSpeck,       SmallBug};
  const int sizes[9] = {CalcBackground_size,     ButtonStdHighlight_size, ButtonWideHighlight_size,
                        CalcFont32_size,         VantorSplashScreen_size, HandPointer_size,
                        CourierNewFont16_size,   BlackSpeck_size,         SmallBug_size};
  for (int i = 0; i < 9; ++i) {
    table[i] = {kPictures[i].szName, bytes[i], static_cast<size_t>(sizes[i])};
  }
}

std::vector<unsigned char> NotAPng() {
  const char text[] = "GIF89a is not what the loader wants";
  return std::vector<unsigned char>(text, text + sizeof(text));
}

std::vector<unsigned char> WellFormedPng(int nWidth, int nHeight) {
  PngCodec::Pixels pixels{nWidth, nHeight,
                          std::vector<uint8_t>(static_cast<size_t>(nWidth) * nHeight * 4, 255)};
  return PngProbe::Encode(pixels);
}

// The bug's picture with part of its compressed pixel data overwritten.
std::vector<unsigned char> CorruptBug() {
  std::vector<unsigned char> bytes(SmallBug, SmallBug + SmallBug_size);
  const auto idat = std::search(bytes.begin(), bytes.end(), "IDAT", "IDAT" + 4);
  EXPECT_LT(idat + 40, bytes.end());
  std::fill(idat + 12, idat + 36, 0xA5);
  return bytes;
}

// The first half of the bug's picture, in a buffer of exactly that length.
std::vector<unsigned char> TruncatedBug() {
  return std::vector<unsigned char>(SmallBug, SmallBug + SmallBug_size / 2);
}

std::string Message(const char* szName, int nCode) {
  char buffer[128];
  std::snprintf(buffer, sizeof(buffer), "\n\n Image Load Error %s = (%d)\n", szName, nCode);
  return buffer;
}

void ExpectDecoded(const ImageServer& server, int i) {
  wsp::Image* image = (server.*kAccessors[i])();
  ASSERT_NE(image, nullptr) << kPictures[i].szName;
  EXPECT_TRUE(image->IsInitialized()) << kPictures[i].szName;
  EXPECT_EQ(image->GetWidth(), kPictures[i].nWidth) << kPictures[i].szName;
  EXPECT_EQ(image->GetHeight(), kPictures[i].nHeight) << kPictures[i].szName;
  EXPECT_STREQ(image->GetAssetName(), kPictures[i].szName);
}

TEST(ImageServer, AllEmbeddedPicturesDecode) {
  TestImageServer server;
  TestImageServer::Table table;
  FillEmbedded(table);
  ASSERT_TRUE(server.Initialize(table));
  EXPECT_STREQ(server.LastError(), "");
  EXPECT_EQ(server.LastErrorCode(), 0);
  for (int i = 0; i < 9; ++i) ExpectDecoded(server, i);
}

TEST(ImageServer, GlobalServerDecodesTheEmbeddedTable) {
  ASSERT_TRUE(DecodedPictures());
  for (int i = 0; i < 9; ++i) ExpectDecoded(isImageServer, i);
  // Decoded and kept although nothing draws it.
  EXPECT_EQ(isImageServer.GetCourierNewFont16Image()->GetWidth(), 160u);
}

TEST(ImageServer, StopsAtTheFirstBadPicture) {
  struct Case {
    const char* what;
    int nBad;  // index of the picture replaced
    std::vector<unsigned char> bytes;
    int nCode;
  };
  const Case cases[] = {
      {"first not a PNG", 0, NotAPng(), wsp::IMG_LOAD_ERROR_INV_PNG},
      {"fifth 642 wide", 4, WellFormedPng(642, 480), wsp::IMG_LOAD_ERROR_WRONG_SIZE},
      {"last with corrupt data", 8, CorruptBug(), wsp::IMG_LOAD_ERROR_PNG_FAIL},
      {"last cut short", 8, TruncatedBug(), wsp::IMG_LOAD_ERROR_PNG_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestImageServer server;
    TestImageServer::Table table;
    FillEmbedded(table);
    table[c.nBad].pBytes = c.bytes.data();
    table[c.nBad].nSize = c.bytes.size();

    EXPECT_FALSE(server.Initialize(table));
    EXPECT_EQ(server.LastError(), Message(kPictures[c.nBad].szName, c.nCode));
    EXPECT_EQ(server.LastErrorCode(), c.nCode);
    for (int i = 0; i < c.nBad; ++i) ExpectDecoded(server, i);
    wsp::Image* failed = (server.*kAccessors[c.nBad])();
    ASSERT_NE(failed, nullptr);
    EXPECT_FALSE(failed->IsInitialized());
    for (int i = c.nBad + 1; i < 9; ++i) {
      EXPECT_EQ((server.*kAccessors[i])(), nullptr) << kPictures[i].szName;
    }
  }
}

TEST(ImageServer, SuccessAfterAFailureClearsTheRecord) {
  TestImageServer server;
  TestImageServer::Table table;
  FillEmbedded(table);
  const std::vector<unsigned char> bad = NotAPng();
  table[2].pBytes = bad.data();
  table[2].nSize = bad.size();
  ASSERT_FALSE(server.Initialize(table));
  server.Free();
  FillEmbedded(table);
  EXPECT_TRUE(server.Initialize(table));
  EXPECT_STREQ(server.LastError(), "");
  EXPECT_EQ(server.LastErrorCode(), 0);
}

}  // namespace
