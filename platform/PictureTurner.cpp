#include "PictureTurner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "BilinearTap.h"

namespace wsp {
namespace {

constexpr int64_t kOne = 1 << 16;  // 16.16 fixed point
// M_PI is POSIX's, not C++'s: mingw's <cmath> leaves it out.
constexpr double kPi = 3.14159265358979323846;

int64_t Fixed(double value) {
  return static_cast<int64_t>(std::llround(value * kOne));
}

struct Angle {
  int64_t cosine;
  int64_t sine;
};

Angle AngleOf(float degrees) {
  const double radians = static_cast<double>(degrees) * kPi / 180.0;
  return {Fixed(std::cos(radians)), Fixed(std::sin(radians))};
}

// One channel (at shift) of the four texels mixed by 16.16 weights and
// rounded to nearest once.
std::uint32_t Mix(std::uint32_t c00, std::uint32_t c01, std::uint32_t c10,
                  std::uint32_t c11, int64_t across, int64_t down, int shift) {
  using platform::BilinearTap;
  auto at = [shift](std::uint32_t texel) {
    return static_cast<int64_t>((texel >> shift) & 0xff);
  };
  const int64_t top = BilinearTap::Sum<16>(at(c00), at(c01), across);
  const int64_t bottom = BilinearTap::Sum<16>(at(c10), at(c11), across);
  const int64_t mixed =
      (BilinearTap::Sum<16>(top, bottom, down) + (kOne * kOne / 2)) /
      (kOne * kOne);
  return static_cast<std::uint32_t>(mixed) << shift;
}

}  // namespace

SDL_Rect PictureTurner::Box(int w, int h, float centreX, float centreY,
                            float degrees) {
  const Angle turn = AngleOf(degrees);
  const int64_t c = std::llabs(turn.cosine);
  const int64_t s = std::llabs(turn.sine);
  // Half the turned rectangle's extent, in 16.16, and one pixel to spare.
  const int64_t halfW = (w * c + h * s) / 2 + kOne;
  const int64_t halfH = (w * s + h * c) / 2 + kOne;
  const int64_t x = Fixed(centreX);
  const int64_t y = Fixed(centreY);
  const int left = static_cast<int>((x - halfW) >> 16);
  const int top = static_cast<int>((y - halfH) >> 16);
  const int right = static_cast<int>((x + halfW) >> 16);
  const int bottom = static_cast<int>((y + halfH) >> 16);
  return {left, top, right - left + 1, bottom - top + 1};
}

// A screen pixel's centre, taken back through the turn into the part:
// u = dx cos + dy sin, v = -dx sin + dy cos about the part's centre.
void PictureTurner::Turn(const std::uint8_t* rgba, int pictureWidth,
                         const SDL_Rect& part, float centreX, float centreY,
                         float degrees, std::uint8_t alpha, const SDL_Rect& box,
                         std::uint32_t* out, int outPitchWords) {
  const Angle turn = AngleOf(degrees);
  const int64_t x0 = Fixed(centreX);
  const int64_t y0 = Fixed(centreY);
  const int64_t w = static_cast<int64_t>(part.w) * kOne;
  const int64_t h = static_cast<int64_t>(part.h) * kOne;
  auto texel = [&](int tx, int ty) {
    const std::uint8_t* p =
        &rgba[(static_cast<size_t>(part.y + ty) * pictureWidth + part.x + tx) *
              4];
    const std::uint32_t a = (p[3] * alpha + 127) / 255;
    return (a << 24) | (static_cast<std::uint32_t>(p[0]) << 16) |
           (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
  };
  for (int row = 0; row < box.h; ++row) {
    std::uint32_t* to = out + static_cast<size_t>(row) * outPitchWords;
    const int64_t dy =
        (static_cast<int64_t>(box.y + row) * kOne + kOne / 2) - y0;
    for (int column = 0; column < box.w; ++column) {
      const int64_t dx =
          (static_cast<int64_t>(box.x + column) * kOne + kOne / 2) - x0;
      const int64_t u = ((dx * turn.cosine + dy * turn.sine) >> 16) + w / 2;
      const int64_t v = ((dy * turn.cosine - dx * turn.sine) >> 16) + h / 2;
      if (u < 0 || v < 0 || u >= w || v >= h) {
        to[column] = 0;
        continue;
      }
      // Texel centres sit half a pixel in; beyond the outer ones the edge
      // is clamped.
      const int64_t su = std::clamp<int64_t>(u - kOne / 2, 0, w - kOne);
      const int64_t sv = std::clamp<int64_t>(v - kOne / 2, 0, h - kOne);
      const int tx = static_cast<int>(su >> 16);
      const int ty = static_cast<int>(sv >> 16);
      const int tx1 = std::min(tx + 1, part.w - 1);
      const int ty1 = std::min(ty + 1, part.h - 1);
      const int64_t across = su & (kOne - 1);
      const int64_t down = sv & (kOne - 1);
      const std::uint32_t c00 = texel(tx, ty), c01 = texel(tx1, ty);
      const std::uint32_t c10 = texel(tx, ty1), c11 = texel(tx1, ty1);
      std::uint32_t mixed = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        mixed |= Mix(c00, c01, c10, c11, across, down, shift);
      }
      to[column] = mixed;
    }
  }
}

}  // namespace wsp
