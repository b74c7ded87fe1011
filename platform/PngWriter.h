// Writes 8-bit RGBA pixels to a PNG file with libpng.
//
// libpng's errors are caught and reported as false; nothing is printed. It
// deliberately writes no metadata (no time, no gamma), so the same pixels
// always give the same bytes.
#pragma once

#include <string>
#include <vector>

#include "Console.h"

namespace platform {

class PngWriter {
 public:
  // rgba holds width x height pixels, rows top to bottom.
  static bool Write(const std::string& path, const std::vector<u8>& rgba,
                    u32 width, u32 height);
};

}  // namespace platform
