// The colours the edge bleed gives see-through texels, held against a
// reading of the rule that looks only at the untouched picture: each fully
// transparent texel with a visible one among its nine takes their colours
// weighted by alpha, rounded; nothing else changes.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EdgeBleed.h"

namespace {

std::vector<u8> ByTheRule(const std::vector<u8>& picture, u32 width,
                          u32 height) {
  std::vector<u8> out = picture;
  auto at = [&](u32 x, u32 y) { return &picture[(y * width + x) * 4]; };
  for (u32 y = 0; y < height; ++y) {
    for (u32 x = 0; x < width; ++x) {
      if (at(x, y)[3] != 0) continue;
      u32 sum[3] = {0, 0, 0};
      u32 weight = 0;
      for (u32 ny = y > 0 ? y - 1 : 0; ny <= y + 1 && ny < height; ++ny) {
        for (u32 nx = x > 0 ? x - 1 : 0; nx <= x + 1 && nx < width; ++nx) {
          for (int c = 0; c < 3; ++c) sum[c] += at(nx, ny)[c] * at(nx, ny)[3];
          weight += at(nx, ny)[3];
        }
      }
      if (weight == 0) continue;
      for (int c = 0; c < 3; ++c) {
        out[(y * width + x) * 4 + c] =
            static_cast<u8>((sum[c] + weight / 2) / weight);
      }
    }
  }
  return out;
}

// Runs of see-through texels next to one another are where a bleed that
// read its own output would go wrong; the colours of the see-through
// texels are random too, as a picture's may be.
TEST(EdgeBleed, GivesTheColoursTheUntouchedPictureGives) {
  struct Size {
    u32 width;
    u32 height;
  };
  const Size sizes[] = {{1, 1}, {1, 7}, {7, 1}, {4, 4}, {17, 9}, {64, 48}};
  std::mt19937 random(21);
  for (const Size& size : sizes) {
    for (int visibleInTen : {1, 3, 7}) {
      SCOPED_TRACE(std::to_string(size.width) + "x" +
                   std::to_string(size.height) + ", " +
                   std::to_string(visibleInTen) + " in 10 visible");
      std::vector<u8> picture(size.width * size.height * 4);
      for (size_t i = 0; i < picture.size(); i += 4) {
        for (int c = 0; c < 3; ++c) picture[i + c] = random() & 0xff;
        const bool visible = static_cast<int>(random() % 10) < visibleInTen;
        picture[i + 3] = visible ? 1 + random() % 255 : 0;
      }
      const std::vector<u8> want = ByTheRule(picture, size.width, size.height);
      wsp::EdgeBleed::IntoTransparentTexels(picture.data(), size.width,
                                            size.height);
      EXPECT_TRUE(picture == want);
    }
  }
}

}  // namespace
