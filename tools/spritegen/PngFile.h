// Writes straight RGBA rows as a PNG that is the same bytes every time:
// 8 bits per channel, colour type RGBA, no interlacing, fixed compression,
// and no time, text or gamma chunks.
//
// It deliberately reads nothing and chooses no settings per picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PngFile {
 public:
  // False when the file cannot be written.
  static bool Write(const std::string& path, int nWidth, int nHeight,
                    const std::vector<uint8_t>& rgba);
};
