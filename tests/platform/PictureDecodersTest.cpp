// Pictures decoded ahead on worker threads: every load answers as a load on
// the spot does, whatever the order of the loads, with bad pictures among
// good ones, and bytes nobody named or loaded twice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageData.h"
#include "PngCodec.h"
#include "SpriteKit.h"
#include "Sprites/EmbeddedPictures.h"

namespace {

struct Loaded {
  wsp::IMG_LOAD_ERROR result;
  std::vector<u8> pixels;
  bool opaque;
};

Loaded Load(const wsp::ImageBytes& bytes) {
  wsp::Image image;
  const wsp::IMG_LOAD_ERROR result =
      image.LoadImage(bytes.buffer, wsp::IMG_LOAD_TYPE_BUFFER, bytes.size);
  const wsp::ImageData* data = image.Data();
  if (!data) return {result, {}, false};
  const u8* pixels = data->Pixels();
  return {result,
          std::vector<u8>(pixels, pixels + data->Width() * data->Height() * 4),
          data->Opaque()};
}

void ExpectSame(const Loaded& got, const Loaded& want,
                const std::string& what) {
  EXPECT_EQ(got.result, want.result) << what;
  EXPECT_EQ(got.opaque, want.opaque) << what;
  EXPECT_TRUE(got.pixels == want.pixels) << what << ": other pixels";
}

// The embedded pictures with a refused one between them, as the image
// server meets a bad table.
class PictureDecoders : public testing::Test {
 protected:
  void SetUp() override {
    for (const EmbeddedPicture& picture : kEmbeddedPictures) {
      batch.push_back({picture.pBytes, static_cast<size_t>(picture.nSize)});
    }
    batch.insert(batch.begin() + 3, {notPng.data(), notPng.size()});
    batch.insert(batch.begin() + 6, {truncated.data(), truncated.size()});
    for (const wsp::ImageBytes& bytes : batch) onTheSpot.push_back(Load(bytes));
    ASSERT_EQ(onTheSpot[3].result, wsp::IMG_LOAD_ERROR_INV_PNG);
    ASSERT_EQ(onTheSpot[6].result, wsp::IMG_LOAD_ERROR_PNG_FAIL);
  }

  std::vector<u8> good = PngCodec::Solid(8, 4, {10, 20, 30, 128});
  std::vector<u8> notPng{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  std::vector<u8> truncated{good.begin(), good.end() - 20};
  std::vector<wsp::ImageBytes> batch;
  std::vector<Loaded> onTheSpot;
};

TEST_F(PictureDecoders, LoadsInBatchOrderAnswerAsOnTheSpot) {
  wsp::Image::DecodeAhead(batch.data(), batch.size());
  for (size_t i = 0; i < batch.size(); ++i) {
    ExpectSame(Load(batch[i]), onTheSpot[i], "picture " + std::to_string(i));
  }
}

TEST_F(PictureDecoders, LoadsInAnyOrderAnswerAsOnTheSpot) {
  wsp::Image::DecodeAhead(batch.data(), batch.size());
  for (size_t i = batch.size(); i-- > 0;) {
    ExpectSame(Load(batch[i]), onTheSpot[i], "picture " + std::to_string(i));
  }
}

// A second load of the same bytes finds its result taken and decodes them
// itself; bytes the batch does not name are decoded on the spot.
TEST_F(PictureDecoders, TakenAndUnnamedBytesAreDecodedOnTheSpot) {
  wsp::Image::DecodeAhead(batch.data(), batch.size());
  ExpectSame(Load(batch[0]), onTheSpot[0], "first load");
  ExpectSame(Load(batch[0]), onTheSpot[0], "second load");
  const wsp::ImageBytes unnamed{good.data(), good.size()};
  const Loaded goodOnTheSpot = Load(unnamed);
  EXPECT_EQ(goodOnTheSpot.result, wsp::IMG_LOAD_ERROR_NONE);
  EXPECT_EQ(goodOnTheSpot.pixels.size(), 8u * 4u * 4u);
  // The same bytes named for fewer of them are another picture's.
  const wsp::ImageBytes shorter{good.data(), good.size() - 20};
  wsp::Image::DecodeAhead(&shorter, 1);
  ExpectSame(Load(unnamed), goodOnTheSpot, "the whole bytes");
  EXPECT_EQ(Load(shorter).result, wsp::IMG_LOAD_ERROR_PNG_FAIL);
}

// What a batch left untaken (the server stops at its first failure) is
// dropped by the next; that batch answers as the first would have.
TEST_F(PictureDecoders, ANewBatchDropsWhatTheLastLeft) {
  wsp::Image::DecodeAhead(batch.data(), batch.size());
  ExpectSame(Load(batch[0]), onTheSpot[0], "first batch");
  wsp::Image::DecodeAhead(batch.data() + 1, batch.size() - 1);
  for (size_t i = 1; i < batch.size(); ++i) {
    ExpectSame(Load(batch[i]), onTheSpot[i], "picture " + std::to_string(i));
  }
}

}  // namespace
