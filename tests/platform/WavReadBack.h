// Test helpers for WavWriter: frames that count up, and the file read back
// with libsndfile as any WAV reader would read it.
//
// They only write and read; judging the result is each test's business.
#pragma once

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "WavWriter.h"

namespace {

struct ReadBack {
  SF_INFO info{};
  std::vector<short> tail;  // the last frames' samples
};

inline ReadBack Read(const std::string& path, sf_count_t tailFrames) {
  ReadBack back;
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &back.info);
  if (!file) return back;
  back.tail.resize(static_cast<size_t>(tailFrames) * 2);
  sf_seek(file, back.info.frames - tailFrames, SEEK_SET);
  back.tail.resize(
      static_cast<size_t>(sf_readf_short(file, back.tail.data(), tailFrames)) *
      2);
  sf_close(file);
  return back;
}

// Audio frames from a counter, so that every stretch of the file differs.
inline void AppendCounted(platform::WavWriter& wav, uint64_t frames) {
  std::vector<u32> block(48000);
  for (uint64_t done = 0; done < frames;) {
    const size_t n =
        static_cast<size_t>(std::min<uint64_t>(block.size(), frames - done));
    for (size_t i = 0; i < n; ++i) {
      const u32 k = static_cast<u32>(done + i);
      block[i] = (k & 0xffff) << 16 | ((k >> 16) & 0xffff);
    }
    wav.Append(block.data(), n);
    done += n;
  }
}

}  // namespace
