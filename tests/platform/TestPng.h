// Small PNG pictures made in the tests, so that every loader and pixel case
// starts from bytes whose content the test chose.
//
// It encodes with the layer's PNG writer and deliberately never goes
// through the kit's decoder, so that a fault there cannot hide in the
// pictures it is tested with.
#pragma once

#include <functional>
#include <vector>

#include "Console.h"
#include "PngWriter.h"

namespace testpng {

struct Rgba {
  u8 r, g, b, a;
};

using Rule = std::function<Rgba(u32 x, u32 y)>;

// An 8-bit RGBA PNG (or RGB when rgb is true) of width x height.
inline std::vector<u8> Make(u32 width, u32 height, const Rule& rule,
                            bool rgb = false) {
  u32 channels = rgb ? 3 : 4;
  std::vector<u8> pixels(width * height * channels);
  for (u32 y = 0; y < height; ++y) {
    for (u32 x = 0; x < width; ++x) {
      Rgba c = rule(x, y);
      u8* p = &pixels[(y * width + x) * channels];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      if (!rgb) p[3] = c.a;
    }
  }
  return platform::PngWriter::Encode(pixels, width, height, rgb);
}

inline std::vector<u8> Solid(u32 width, u32 height, Rgba colour) {
  return Make(width, height, [colour](u32, u32) { return colour; });
}

}  // namespace testpng
