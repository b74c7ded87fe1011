// The tests' one PNG helper: reads and writes PNG files and bytes of
// straight 8-bit RGBA pixels (golden screenshots, error pictures, the
// embedded pictures), makes small pictures whose every pixel the test
// chose, and looks at a PNG's header and closing chunk.
//
// It goes straight to libpng and the layer's PNG writer, never through the
// sprite kit's decoder, so that a fault there cannot hide in the pictures
// a test checks it with. Only what tests need: any PNG libpng can read
// comes back as RGBA; every write is 8-bit RGBA (or RGB) without
// interlacing. No streaming, no metadata.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PngCodec {
 public:
  struct Pixels {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
  };

  struct Rgba {
    uint8_t r, g, b, a;
  };
  // The colour of pixel x, y of a picture to make.
  using Rule = std::function<Rgba(uint32_t x, uint32_t y)>;

  struct Header {
    uint32_t nWidth = 0;
    uint32_t nHeight = 0;
    int nBitDepth = 0;
    int nColourType = 0;  // 6 is RGBA
    int nInterlace = 0;
  };

  // False when the file is missing or not a PNG.
  static bool Read(const std::string& path, Pixels& out);
  static bool Write(const std::string& path, const Pixels& pixels);

  // False when the bytes are not a whole PNG.
  static bool Decode(const unsigned char* pBytes, size_t nSize, Pixels& out);
  static std::vector<uint8_t> Encode(const Pixels& pixels);

  // An 8-bit RGBA PNG (or RGB, the rule's alpha unused, when rgb is true)
  // of width x height.
  static std::vector<uint8_t> Make(uint32_t width, uint32_t height,
                                   const Rule& rule, bool rgb = false);
  static std::vector<uint8_t> Solid(uint32_t width, uint32_t height,
                                    Rgba colour);

  // False when the bytes do not start with a PNG signature and header.
  static bool ReadHeader(const unsigned char* pBytes, size_t nSize,
                         Header& out);
  // The bytes end exactly with the closing IEND chunk.
  static bool EndsWithIend(const unsigned char* pBytes, size_t nSize);
};
