// Turns 8-bit pixels into PNG bytes with libpng, in memory or into a file:
// the headless console's screenshots, and pictures that tests, benchmarks
// and the demo make instead of shipping.
//
// libpng's errors are reported as an empty result or false; nothing is
// printed. It deliberately writes no metadata (no time, no gamma), so the
// same pixels always give the same bytes, and it decodes nothing.
#pragma once

#include <string>
#include <vector>

#include "Console.h"

namespace platform {

class PngWriter {
 public:
  // pixels holds width x height pixels, rows top to bottom, RGBA (or RGB
  // when rgb is set). Empty when the pixels do not fit the size.
  static std::vector<u8> Encode(const std::vector<u8>& pixels, u32 width,
                                u32 height, bool rgb = false);

  // Writes Encode's RGBA bytes to path, replacing the file only once
  // they are all written (OutputFile::Replace); false on any failure.
  static bool Write(const std::string& path, const std::vector<u8>& rgba,
                    u32 width, u32 height);
};

}  // namespace platform
