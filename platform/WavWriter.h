// Writes the audio the DMA played to a WAV file: 48 kHz, stereo, signed
// 16-bit, with libsndfile.
//
// Frames are appended as they play, so a run's memory does not hold the
// file. A run whose length bounds its audio under what a WAV's 32-bit sizes
// hold (4 GiB of data, about six hours) gets a plain WAV with the canonical
// 44-byte header; a longer or unbounded one is written as RF64, whose sizes
// are 64-bit, and libsndfile turns it into a (WAVE_FORMAT_EXTENSIBLE) WAV at
// Close if its data still fits one. A header never lies about the data: it
// is brought up to date after every second of audio, so that a run killed
// on the way leaves a file readers open. A pipe cannot take a header
// written last, and is refused. libsndfile is reached through
// SoundFileLibrary, loaded when the first file is opened. It deliberately
// writes no other format.
#pragma once

#include <sndfile.h>

#include <string>
#include <vector>

#include "Console.h"
#include "SoundFileApi.h"

namespace platform {

class WavWriter {
 public:
  ~WavWriter();

  // mostFrames: the most frames the run can append. False when the file
  // cannot be created or is a pipe. A file that is created but cannot be
  // written (a full disk, /dev/full) opens, and Close reports it.
  bool Open(const std::string& path, u64 mostFrames);
  // Console frames: left in the high half, right in the low half.
  void Append(const u32* frames, size_t count);
  // False when anything could not be written.
  bool Close();
  // Why the file could not be created or written; empty while it could.
  const std::string& Failure() const { return failure; }

  // Whether the file opened is a plain WAV rather than RF64.
  bool PlainWav() const { return plainWav; }

  // Frames a plain WAV holds: RIFF size 36 + data bytes fits 32 bits.
  static constexpr u64 kMaxWavFrames = (0xffffffffull - 36) / 4;

 private:
  void Fail(const std::string& why);

  const SoundFileApi* library = nullptr;
  int descriptor = -1;
  SNDFILE* file = nullptr;
  bool plainWav = false;
  u64 written = 0;
  u64 sinceHeader = 0;  // frames since the header was last brought up to date
  std::vector<short> samples;  // kept between appends: no allocation a frame
  bool failed = false;
  std::string failure;
};

}  // namespace platform
