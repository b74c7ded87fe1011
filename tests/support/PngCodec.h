// Reads and writes PNG files of straight 8-bit RGBA pixels, for tests that
// keep pictures on disk (golden screenshots, error pictures).
//
// Only what tests need: any PNG libpng can read comes back as RGBA; every
// write is 8-bit RGBA without interlacing. No streaming, no metadata.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PngCodec {
 public:
  struct Pixels {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
  };

  // False when the file is missing or not a PNG.
  static bool Read(const std::string& path, Pixels& out);
  static bool Write(const std::string& path, const Pixels& pixels);
};
