// Decodes a PNG held in memory into straight-alpha 8-bit RGBA rows, for
// the kit's pictures.
//
// It refuses anything that is not an 8-bit PNG (IMG_LOAD_ERROR_INV_PNG),
// whose sides are not multiples of 4 (IMG_LOAD_ERROR_WRONG_SIZE), that is
// larger than any picture needs or damaged (IMG_LOAD_ERROR_PNG_FAIL), and it
// never reads past the bytes it was given. It deliberately knows nothing
// of textures or drawing; a failed allocation is thrown as std::bad_alloc.
#pragma once

#include <cstddef>
#include <vector>

#include "SpriteKit.h"

namespace wsp {

class PngDecoder {
 public:
  // Rows top to bottom, a word a pixel, its bytes in R, G, B, A order in
  // memory (words, so that the kit may take them as its texels where
  // that is their order too).
  static IMG_LOAD_ERROR Decode(const void* bytes, size_t size, u32* width,
                               u32* height, std::vector<u32>* pixels);
};

}  // namespace wsp
