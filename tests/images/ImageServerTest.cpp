// The image server's load over the embedded pictures and over tables with
// one bad picture: what it answers, what it records, and which fields end up
// decoded, undecoded or null.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "DecodedPictures.h"
#include "ImageServer.h"
#include "PngCodec.h"
#include "PictureFacts.h"
#include "Sprites/EmbeddedPictures.h"
#include "Sprites/SmallBug.h"

namespace {

// Opens the server's seam and its record for inspection. Unlike the
// program's server it frees its pictures, so that a test run leaks nothing.
class TestImageServer : public ImageServer {
 public:
  TestImageServer() = default;
  ~TestImageServer() { Free(); }

  // Frees what an earlier Initialize decoded, before the next one.
  void Free() {
    for (int i = 0; i < NUM_PICTURES; ++i) {
      delete *Slot(i);
      *Slot(i) = nullptr;
    }
  }

  using ImageServer::Initialize;
  using ImageServer::NUM_PICTURES;
  using Table = EmbeddedPicture[NUM_PICTURES];

  const char* LastError() const { return szLastError; }
  int LastErrorCode() const { return nLastError; }
};

static_assert(std::size(kPictureFacts) == TestImageServer::NUM_PICTURES,
              "one fact per embedded picture");

void FillEmbedded(TestImageServer::Table& table) {
  std::copy(std::begin(kEmbeddedPictures), std::end(kEmbeddedPictures), table);
}

std::vector<unsigned char> NotAPng() {
  const char text[] = "GIF89a is not what the loader wants";
  return std::vector<unsigned char>(text, text + sizeof(text));
}

std::vector<unsigned char> WellFormedPng(int nWidth, int nHeight) {
  PngCodec::Pixels pixels{
      nWidth, nHeight,
      std::vector<uint8_t>(static_cast<size_t>(nWidth) * nHeight * 4, 255)};
  return PngCodec::Encode(pixels);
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
  std::snprintf(buffer, sizeof(buffer), "\n\n Image Load Error %s = (%d)\n",
                szName, nCode);
  return buffer;
}

void ExpectDecoded(const ImageServer& server, int i) {
  const PictureFacts& facts = kPictureFacts[i];
  wsp::Image* image = (server.*facts.get)();
  ASSERT_NE(image, nullptr) << facts.szName;
  EXPECT_TRUE(image->IsInitialized()) << facts.szName;
  EXPECT_EQ(image->GetWidth(), facts.nWidth) << facts.szName;
  EXPECT_EQ(image->GetHeight(), facts.nHeight) << facts.szName;
  EXPECT_STREQ(image->GetAssetName(), facts.szName);
}

// The load order decides which pictures a failure leaves decoded and which
// name its message gives.
TEST(ImageServer, EmbeddedTableListsThePicturesInLoadOrder) {
  for (int i = 0; i < TestImageServer::NUM_PICTURES; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(kEmbeddedPictures[i].szName, kPictureFacts[i].szName);
    EXPECT_NE(kEmbeddedPictures[i].pBytes, nullptr);
    EXPECT_GT(kEmbeddedPictures[i].nSize, 0);
  }
}

TEST(ImageServer, AllEmbeddedPicturesDecode) {
  TestImageServer server;
  TestImageServer::Table table;
  FillEmbedded(table);
  ASSERT_TRUE(server.Initialize(table));
  EXPECT_STREQ(server.LastError(), "");
  EXPECT_EQ(server.LastErrorCode(), 0);
  for (int i = 0; i < TestImageServer::NUM_PICTURES; ++i)
    ExpectDecoded(server, i);
}

TEST(ImageServer, GlobalServerDecodesTheEmbeddedTable) {
  ASSERT_TRUE(DecodedPictures());
  for (int i = 0; i < TestImageServer::NUM_PICTURES; ++i)
    ExpectDecoded(isImageServer, i);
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
      {"fifth 642 wide", 4, WellFormedPng(642, 480),
       wsp::IMG_LOAD_ERROR_WRONG_SIZE},
      {"last with corrupt data", 8, CorruptBug(), wsp::IMG_LOAD_ERROR_PNG_FAIL},
      {"last cut short", 8, TruncatedBug(), wsp::IMG_LOAD_ERROR_PNG_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestImageServer server;
    TestImageServer::Table table;
    FillEmbedded(table);
    table[c.nBad].pBytes = c.bytes.data();
    table[c.nBad].nSize = static_cast<int>(c.bytes.size());

    EXPECT_FALSE(server.Initialize(table));
    EXPECT_EQ(server.LastError(),
              Message(kPictureFacts[c.nBad].szName, c.nCode));
    EXPECT_EQ(server.LastErrorCode(), c.nCode);
    for (int i = 0; i < c.nBad; ++i) ExpectDecoded(server, i);
    wsp::Image* failed = (server.*kPictureFacts[c.nBad].get)();
    ASSERT_NE(failed, nullptr);
    EXPECT_FALSE(failed->IsInitialized());
    for (int i = c.nBad + 1; i < TestImageServer::NUM_PICTURES; ++i) {
      EXPECT_EQ((server.*kPictureFacts[i].get)(), nullptr)
          << kPictureFacts[i].szName;
    }
  }
}

TEST(ImageServer, SuccessAfterAFailureClearsTheRecord) {
  TestImageServer server;
  TestImageServer::Table table;
  FillEmbedded(table);
  const std::vector<unsigned char> bad = NotAPng();
  table[2].pBytes = bad.data();
  table[2].nSize = static_cast<int>(bad.size());
  ASSERT_FALSE(server.Initialize(table));
  server.Free();
  FillEmbedded(table);
  EXPECT_TRUE(server.Initialize(table));
  EXPECT_STREQ(server.LastError(), "");
  EXPECT_EQ(server.LastErrorCode(), 0);
}

}  // namespace
