#include "WavWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "OutputFile.h"
#include "SoundFileLibrary.h"

namespace platform {
namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr const char* kNotAFile =
    "it is a pipe; a WAV needs a file, whose header is written last";

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, u64 mostFrames) {
  Close();
  failed = false;
  failure.clear();
  written = 0;
  plainWav = mostFrames <= kMaxWavFrames;
  sinceHeader = 0;
  // A WAV's sizes sit in its header, before the data: a pipe cannot take
  // them at the end. Refused before the run rather than failed after it.
  struct stat existing;
  if (stat(path.c_str(), &existing) == 0 && S_ISFIFO(existing.st_mode)) {
    Fail(kNotAFile);
    return false;
  }
  std::string error;
  // Loaded before the file is made, so that a missing library leaves none.
  library = SoundFileLibrary::Load(error);
  if (!library) {
    Fail("the sound file library cannot be loaded: " + error);
    return false;
  }
  descriptor = OutputFile::Open(path, error);
  if (descriptor < 0) {
    Fail(error);
    return false;
  }
  if (!OutputFile::Seekable(descriptor)) {
    close(descriptor);
    descriptor = -1;
    Fail(kNotAFile);
    return false;
  }
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = kChannels;
  info.format = (plainWav ? SF_FORMAT_WAV : SF_FORMAT_RF64) | SF_FORMAT_PCM_16;
  // libsndfile writes the header at once: a failure here is a failed write.
  file = library->openFd(descriptor, SFM_WRITE, &info, SF_FALSE);
  if (!file) {
    Fail(library->fileError(nullptr));
    return true;
  }
  if (!plainWav) {
    library->command(file, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
  }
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
  if (library->writeShortFrames(file, samples.data(), wanted) != wanted) {
    Fail(library->fileError(file));
    return;
  }
  // A run killed now leaves a file that readers open, short of at most
  // this second's audio.
  sinceHeader += count;
  if (sinceHeader >= kRate) {
    sinceHeader = 0;
    library->command(file, SFC_UPDATE_HEADER_NOW, nullptr, 0);
  }
}

bool WavWriter::Close() {
  if (file) {
    // sf_close rewrites the header with the final sizes.
    const int result = library->close(file);
    if (result != 0) Fail(library->errorText(result));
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
