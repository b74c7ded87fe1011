#include "WavWriter.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "HostSystem.h"

namespace platform {
namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, u64 mostFrames) {
  Close();
  failed = false;
  failure.clear();
  written = 0;
  plainWav = mostFrames <= kMaxWavFrames;
  descriptor = HostSystem::CreateForWriting(path);
  if (descriptor < 0) {
    Fail(std::strerror(errno));
    return false;
  }
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = kChannels;
  info.format = (plainWav ? SF_FORMAT_WAV : SF_FORMAT_RF64) | SF_FORMAT_PCM_16;
  // libsndfile writes the header at once: a failure here is a failed write.
  file = sf_open_fd(descriptor, SFM_WRITE, &info, SF_FALSE);
  if (!file) {
    Fail(sf_strerror(nullptr));
    return true;
  }
  if (!plainWav) sf_command(file, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
  return true;
}

void WavWriter::Append(const u32* frames, size_t count) {
  if (!file || failed || count == 0) return;
  written += count;
  if (plainWav && written > kMaxWavFrames) {
    Fail(
        "more audio than the run's length promised; a WAV header cannot hold it");
    return;
  }
  samples.resize(count * kChannels);
  for (size_t i = 0; i < count; ++i) {
    samples[2 * i] = static_cast<short>(frames[i] >> 16);         // left
    samples[2 * i + 1] = static_cast<short>(frames[i] & 0xffff);  // right
  }
  const sf_count_t wanted = static_cast<sf_count_t>(count);
  if (sf_writef_short(file, samples.data(), wanted) != wanted)
    Fail(sf_strerror(file));
}

bool WavWriter::Close() {
  if (file) {
    // sf_close rewrites the header with the final sizes.
    const int result = sf_close(file);
    if (result != 0) Fail(sf_error_number(result));
    file = nullptr;
  }
  if (descriptor >= 0) {
    if (close(descriptor) != 0) Fail(std::strerror(errno));
    descriptor = -1;
  }
  return !failed;
}

void WavWriter::Fail(const std::string& why) {
  if (!failed) failure = why;
  failed = true;
}

}  // namespace platform
