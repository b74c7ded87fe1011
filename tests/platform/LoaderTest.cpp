// The picture loader's six results, from small crafted byte strings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <zlib.h>

#include "ImageData.h"
#include "SpriteKit.h"
#include "PngCodec.h"

namespace {

using Rgba = PngCodec::Rgba;

// An empty vector has no data pointer; an empty buffer still is a buffer.
wsp::IMG_LOAD_ERROR LoadBytes(const std::vector<u8>& bytes) {
  // Gives the empty case a pointer that is not null. A null pointer leads to NOT_FOUND, which
  // would hide the INV_PNG result that the empty row expects.
  static const u8 nothing = 0;
  // A new Image for each call, because one that already holds a picture answers ALREADY_INIT
  // whatever the bytes are.
  wsp::Image image;
  return image.LoadImage(bytes.empty() ? &nothing : bytes.data(),
                         wsp::IMG_LOAD_TYPE_BUFFER, bytes.size());
}

// Returns the offset just past the first IDAT tag. If there is none the result lies beyond the end
// of the vector, so pass only pictures that have one.
size_t IdatDataOffset(const std::vector<u8>& bytes) {
  const u8 tag[] = {'I', 'D', 'A', 'T'};
  auto at =
      std::search(bytes.begin(), bytes.end(), std::begin(tag), std::end(tag));
  return static_cast<size_t>(at - bytes.begin()) + 4;
}

// Both sides are multiples of four; the 6 wide and 5 high pictures below are refused for their
// size.
std::vector<u8> Good() { return PngCodec::Solid(8, 4, {10, 20, 30, 255}); }

// Rewrites the IHDR bit depth and fixes its CRC, so only the depth is wrong.
std::vector<u8> WithBitDepth(u8 depth) {
  std::vector<u8> bytes = Good();
  // The depth follows the 8 signature bytes, 4 of length, 4 of type, 4 of width and 4 of height:
  // offset 24.
  bytes[24] = depth;
  // The CRC covers the type and the 13 data bytes, 17 in all from offset 12, so it is stored at
  // 29, highest byte first.
  uLong crc = crc32(0, bytes.data() + 12, 17);
  for (int i = 0; i < 4; ++i)
    bytes[29 + i] = static_cast<u8>(crc >> (24 - 8 * i));
  return bytes;
}

struct Case {
  const char* what;
  std::vector<u8> bytes;
  wsp::IMG_LOAD_ERROR expected;
};

TEST(Loader, ResultsFromCraftedBytes) {
  std::vector<u8> truncated = Good();
  // Removes the 12 bytes of the closing IEND chunk and the 8 bytes before it.
  truncated.resize(truncated.size() - 20);
  std::vector<u8> badData = Good();
  // Offset 2 skips the two-byte zlib header, and flipping all bits is sure to change the byte. The
  // chunk's CRC is left as it was.
  badData[IdatDataOffset(badData) + 2] ^= 0xff;  // CRC or inflate fails
  std::vector<u8> headerOnly = Good();
  // The IHDR data ends at offset 29, so 30 bytes leave just one byte of its CRC.
  headerOnly.resize(30);
  std::vector<u8> notIhdr = Good();
  // Only the type at offset 12 changes. The signature stays intact, which is why PNG_FAIL is
  // expected and not INV_PNG.
  std::memcpy(&notIhdr[12], "IDAT", 4);

  const Case cases[] = {
      {"RGBA", Good(), wsp::IMG_LOAD_ERROR_NONE},
      {"RGB",
       PngCodec::Make(
           4, 4,
           [](u32, u32) {
             // The alpha of 0 is not stored, since the last argument asks for a picture without an
             // alpha channel.
             return Rgba{1, 2, 3, 0};
           },
           true),
       wsp::IMG_LOAD_ERROR_NONE},
      {"empty", {}, wsp::IMG_LOAD_ERROR_INV_PNG},
      {"no signature",
       {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0},
       wsp::IMG_LOAD_ERROR_INV_PNG},
      {"16-bit", WithBitDepth(16), wsp::IMG_LOAD_ERROR_INV_PNG},
      {"4-bit", WithBitDepth(4), wsp::IMG_LOAD_ERROR_INV_PNG},
      {"truncated", truncated, wsp::IMG_LOAD_ERROR_PNG_FAIL},
      {"corrupt data", badData, wsp::IMG_LOAD_ERROR_PNG_FAIL},
      {"header cut short", headerOnly, wsp::IMG_LOAD_ERROR_PNG_FAIL},
      {"first chunk not IHDR", notIhdr, wsp::IMG_LOAD_ERROR_PNG_FAIL},
      {"width 6", PngCodec::Solid(6, 4, {0, 0, 0, 255}),
       wsp::IMG_LOAD_ERROR_WRONG_SIZE},
      {"height 5", PngCodec::Solid(4, 5, {0, 0, 0, 255}),
       wsp::IMG_LOAD_ERROR_WRONG_SIZE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadBytes(c.bytes), c.expected) << c.what;
  }
}

// Each pixel its own colour, so a swapped or shifted channel shows.
Rgba RgbAt(u32 x, u32 y) {
  // For x up to 3 and y up to 7 nothing overflows: pixel (3, 7) is 13, 57, 109. Blue alone
  // repeats, being 94 at both (0, 4) and (1, 0), but red and green together name the pixel.
  return Rgba{static_cast<u8>(10 + x), static_cast<u8>(50 + y),
              static_cast<u8>(90 + x * 4 + y), 0};
}

TEST(Loader, RgbPictureIsOpaqueWithItsColours) {
  // Width and height differ, so mixing them up would show in the size checks and the pixel
  // positions.
  std::vector<u8> rgb = PngCodec::Make(4, 8, RgbAt, true);
  wsp::Image image;
  ASSERT_EQ(image.LoadImage(rgb.data(), wsp::IMG_LOAD_TYPE_BUFFER, rgb.size()),
            wsp::IMG_LOAD_ERROR_NONE);
  ASSERT_EQ(image.GetWidth(), 4u);
  ASSERT_EQ(image.GetHeight(), 8u);
  ASSERT_NE(image.Data(), nullptr);
  EXPECT_TRUE(image.Data()->Opaque());
  const u8* pixels = image.Data()->Pixels();
  for (u32 y = 0; y < 8; ++y) {
    for (u32 x = 0; x < 4; ++x) {
      // Rows are packed without padding at four bytes a pixel: (1, 2) starts at (2 * 4 + 1) * 4 =
      // 36.
      const u8* p = &pixels[(y * 4 + x) * 4];
      Rgba want = RgbAt(x, y);
      EXPECT_EQ(+p[0], +want.r) << x << "," << y;
      EXPECT_EQ(+p[1], +want.g) << x << "," << y;
      EXPECT_EQ(+p[2], +want.b) << x << "," << y;
      EXPECT_EQ(+p[3], 255) << x << "," << y;
    }
  }
}

TEST(Loader, NoBufferAndSecondLoad) {
  // One object goes through all the steps, and their order matters: the two failed loads must
  // leave it empty, or the first good load would be refused.
  wsp::Image image;
  EXPECT_EQ(image.LoadImage(nullptr, wsp::IMG_LOAD_TYPE_BUFFER, 100),
            wsp::IMG_LOAD_ERROR_NOT_FOUND);
  std::vector<u8> bytes = Good();
  // The bytes are a good picture, so only the load type can be the reason for the refusal.
  EXPECT_EQ(
      image.LoadImage(bytes.data(), wsp::IMG_LOAD_TYPE_PATH, bytes.size()),
      wsp::IMG_LOAD_ERROR_NOT_FOUND);
  EXPECT_FALSE(image.IsInitialized());
  EXPECT_EQ(image.GetWidth(), 0u);
  ASSERT_EQ(
      image.LoadImage(bytes.data(), wsp::IMG_LOAD_TYPE_BUFFER, bytes.size()),
      wsp::IMG_LOAD_ERROR_NONE);
  EXPECT_EQ(
      image.LoadImage(bytes.data(), wsp::IMG_LOAD_TYPE_BUFFER, bytes.size()),
      wsp::IMG_LOAD_ERROR_ALREADY_INIT);
  EXPECT_EQ(image.GetWidth(), 8u) << "the first picture stays";
}

TEST(Loader, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
  std::vector<u8> bytes = Good();
  // Stops one short of the full size, which would load. Which error comes back depends on where
  // the cut falls, so only success is ruled out.
  for (size_t size = 0; size < bytes.size(); ++size) {
    // A copy of exactly size bytes, so AddressSanitizer sees any overread.
    std::vector<u8> cut(bytes.begin(), bytes.begin() + size);
    wsp::Image image;
    wsp::IMG_LOAD_ERROR result =
        image.LoadImage(cut.empty() ? "" : static_cast<const void*>(cut.data()),
                        wsp::IMG_LOAD_TYPE_BUFFER, size);
    EXPECT_NE(result, wsp::IMG_LOAD_ERROR_NONE) << "size " << size;
  }
}

}  // namespace
