// Looks inside PNG bytes held in memory: the header fields, the pixels, and
// whether the data ends exactly with the closing chunk. Also makes small
// PNGs for tests that need a picture of a particular size.
//
// It deliberately goes around the sprite kit, so that the tests check the
// embedded bytes themselves and not the kit's view of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PngCodec.h"

class PngProbe {
 public:
  struct Header {
    uint32_t nWidth = 0;
    uint32_t nHeight = 0;
    int nBitDepth = 0;
    int nColourType = 0;  // 6 is RGBA
    int nInterlace = 0;
  };

  // False when the bytes do not start with a PNG signature and header.
  static bool ReadHeader(const unsigned char* pBytes, size_t nSize,
                         Header& out);
  static bool Decode(const unsigned char* pBytes, size_t nSize,
                     PngCodec::Pixels& out);
  static bool EndsWithIend(const unsigned char* pBytes, size_t nSize);
  static std::vector<unsigned char> Encode(const PngCodec::Pixels& pixels);
};
