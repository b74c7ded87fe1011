// Writes the audio the DMA played to a WAV file: 48 kHz, stereo, signed
// 16-bit little-endian, the canonical 44-byte header.
//
// Frames are appended as they play, so a run's memory does not hold the
// file; Close fills in the sizes. It deliberately writes no other format.
#pragma once

#include <cstdio>
#include <string>

#include "Console.h"

namespace platform {

class WavWriter {
 public:
  ~WavWriter();

  bool Open(const std::string& path);
  // Console frames: left in the high half, right in the low half.
  void Append(const u32* frames, size_t count);
  // False when anything could not be written.
  bool Close();

 private:
  bool WriteHeader(u32 dataBytes);

  FILE* file = nullptr;
  u32 dataBytes = 0;
  bool failed = false;
};

}  // namespace platform
