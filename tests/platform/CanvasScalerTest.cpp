// The window face's scaler: what a scaled canvas must look like, on tiny
// pictures whose right answer can be worked out by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "CanvasScaler.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

Pixels Scale(const Pixels& from, int width, int height, int toWidth,
             int toHeight) {
  Pixels to(static_cast<size_t>(toWidth) * toHeight, 0xdeadbeef);
  platform::CanvasScaler scaler;
  scaler.Scale(reinterpret_cast<const std::uint8_t*>(from.data()), width,
               height, width * 4, reinterpret_cast<std::uint8_t*>(to.data()),
               toWidth, toHeight, toWidth * 4);
  return to;
}

// Each channel by itself: a at weight 256 - w, b at w, out of 256.
std::uint32_t Mixed(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    std::uint32_t ca = a >> shift & 0xff, cb = b >> shift & 0xff;
    out |= ((ca * (256 - w) + cb * w) >> 8) << shift;
  }
  return out;
}

TEST(CanvasScaler, TheSameSizeIsAnExactCopy) {
  Pixels from(640 * 480);
  for (size_t i = 0; i < from.size(); ++i) {
    from[i] = static_cast<std::uint32_t>(i * 2654435761u);
  }
  EXPECT_EQ(Scale(from, 640, 480, 640, 480), from);
}

// Pixel centres map to pixel centres, in either direction, with channels
// that must not spill into each other. Enlarged, a target pixel is the
// source pixel its centre falls in (doubled: each pixel twice exactly);
// reduced, it mixes the two source pixels around its centre (halved: the
// centres fall between pixels 0 and 1, 2 and 3).
TEST(CanvasScaler, EnlargingSamplesAndReducingMixes) {
  const std::uint32_t a = 0x10ff3000, b = 0xf000c0ff, c = 0x00000000,
                      d = 0xffffffff;
  const struct {
    Pixels from, expected;
  } cases[] = {
      {{a, b}, {a, a, b, b}},
      {{a, b}, {a, b, b}},  // centres at 1/3, 1 and 5/3
      {{a, b, c}, {a, a, b, b, b, c, c}},
      {{a, b, c, d}, {Mixed(a, b, 128), Mixed(c, d, 128)}},
      {{a, b, c}, {Mixed(a, b, 64), Mixed(b, c, 192)}},  // at 0.25 and 1.75
  };
  for (const auto& t : cases) {
    int size = static_cast<int>(t.from.size());
    int toSize = static_cast<int>(t.expected.size());
    EXPECT_EQ(Scale(t.from, size, 1, toSize, 1), t.expected)
        << size << " to " << toSize;
    EXPECT_EQ(Scale(t.from, 1, size, 1, toSize), t.expected)
        << size << " to " << toSize;
  }
}

struct Sizes {
  int width, height, toWidth, toHeight;
};

// A flat picture stays flat at any size, white included (no channel may
// overflow), through odd widths that leave a pixel for the plain loop.
TEST(CanvasScaler, AFlatPictureStaysFlat) {
  const Sizes cases[] = {
      {640, 480, 1440, 1080}, {640, 480, 1280, 800}, {3, 2, 7, 5},
      {5, 3, 2, 1},           {640, 480, 320, 240},
  };
  for (std::uint32_t colour : {0xffffffffu, 0x80ff01feu}) {
    for (const Sizes& s : cases) {
      Pixels from(static_cast<size_t>(s.width) * s.height, colour);
      Pixels to = Scale(from, s.width, s.height, s.toWidth, s.toHeight);
      EXPECT_EQ(to, Pixels(to.size(), colour))
          << s.width << "x" << s.height << " to " << s.toWidth << "x"
          << s.toHeight;
    }
  }
}

}  // namespace

namespace {

// After a change to part of the source, scaling only the target pixels the
// change feeds gives the very picture a whole scaling of the new source
// gives, at any offset of the change (odd ones included).
TEST(CanvasScaler, ScalingWhatAChangeFeedsGivesTheWholeScaling) {
  const platform::CanvasScaler::Part changes[] = {
      {0, 0, 1, 1},
      {317, 211, 9, 13},
      {633, 470, 7, 10},
      {1, 100, 638, 1},
  };
  const Sizes sizes[] = {{640, 480, 1440, 1080},
                         {640, 480, 1003, 777},
                         {640, 480, 640, 480},
                         {640, 480, 401, 299},
                         {640, 480, 1003, 300}};
  for (const Sizes& s : sizes) {
    for (const platform::CanvasScaler::Part& change : changes) {
      Pixels from(static_cast<size_t>(s.width) * s.height);
      for (size_t i = 0; i < from.size(); ++i) {
        from[i] = static_cast<std::uint32_t>(i * 2654435761u);
      }
      Pixels to(static_cast<size_t>(s.toWidth) * s.toHeight);
      platform::CanvasScaler scaler;
      auto* target = reinterpret_cast<std::uint8_t*>(to.data());
      scaler.Scale(reinterpret_cast<const std::uint8_t*>(from.data()), s.width,
                   s.height, s.width * 4, target, s.toWidth, s.toHeight,
                   s.toWidth * 4);
      for (int y = change.y; y < change.y + change.h; ++y) {
        for (int x = change.x; x < change.x + change.w; ++x) {
          from[static_cast<size_t>(y) * s.width + x] ^= 0x5a5aa5a5u;
        }
      }
      scaler.Scale(reinterpret_cast<const std::uint8_t*>(from.data()),
                   s.width * 4, target, s.toWidth * 4, scaler.Affected(change));
      EXPECT_EQ(to, Scale(from, s.width, s.height, s.toWidth, s.toHeight))
          << "change at " << change.x << "," << change.y << " to " << s.toWidth
          << "x" << s.toHeight;
    }
  }
}

}  // namespace
