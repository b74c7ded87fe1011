// The headless outputs: a trace line's exact text, the WAV file's bytes,
// and writes that fail.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "HeadlessConsole.h"
#include "TempFolder.h"
#include "TraceWriter.h"
#include "WavReadBack.h"
#include "WavWriter.h"

namespace {

TEST(Trace, LineFormat) {
  std::vector<platform::DrawRecord> draws = {
      {"BlackSpeck", 0, 395, 240, true, 1.0f, 0.0f, 200},
      {"Std\"Ring", 3, 220.5f, -5, false, 0.8f, 90.0f, 255},
  };
  EXPECT_EQ(
      platform::TraceWriter::Line(7, 2, draws),
      "{\"frame\": 7, \"scans\": 2, \"draws\": ["
      "{\"image\": \"BlackSpeck\", \"frame\": 0, \"x\": 395, \"y\": 240, \"ref\": \"pixel\", "
      "\"zoom\": 1.0, \"rotation\": 0.0, \"alpha\": 200}, "
      "{\"image\": \"Std\\\"Ring\", \"frame\": 3, \"x\": 220.5, \"y\": -5, \"ref\": \"topleft\", "
      "\"zoom\": 0.8, \"rotation\": 90.0, \"alpha\": 255}]}");
  EXPECT_EQ(platform::TraceWriter::Line(0, 0, {}),
            "{\"frame\": 0, \"scans\": 0, \"draws\": []}");
}

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

u32 Le32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
         static_cast<u32>(b[at + 3]) << 24;
}

TEST(Wav, HeaderSizesAndSampleOrder) {
  TempFolder folder;
  std::string path = folder.File("out.wav");
  {
    platform::WavWriter wav;
    ASSERT_TRUE(wav.Open(path, 3));
    const u32 frames[] = {0x12348000u, 0x00017fffu, 0xffff0000u};
    wav.Append(frames, 3);
    ASSERT_TRUE(wav.Close());
  }
  std::vector<unsigned char> b = ReadFile(path);
  ASSERT_EQ(b.size(), 44u + 12);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(Le32(b, 4), 36u + 12);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Le32(b, 24), 48000u);
  EXPECT_EQ(b[22], 2) << "stereo";
  EXPECT_EQ(b[34], 16) << "16-bit";
  EXPECT_EQ(Le32(b, 40), 12u);
  // Left (high half) first, each little-endian.
  const unsigned char samples[] = {0x34, 0x12, 0x00, 0x80, 0x01, 0x00,
                                   0xff, 0x7f, 0xff, 0xff, 0x00, 0x00};
  EXPECT_TRUE(
      std::equal(std::begin(samples), std::end(samples), b.begin() + 44));
}

TEST(Wav, UnwritablePathIsRefused) {
  platform::WavWriter wav;
  EXPECT_FALSE(wav.Open("/nonexistent/dir/out.wav", 3));
  EXPECT_NE(wav.Failure(), "");
}

// A file that opens but takes no bytes: every failure is reported at Close.
TEST(Outputs, FullDeviceFailsAtClose) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device that is always full";
#endif
  platform::TraceWriter trace;
  ASSERT_TRUE(trace.Open("/dev/full"));
  trace.Write(0, 0, {});
  EXPECT_FALSE(trace.Close());
  EXPECT_EQ(trace.Failure(), "No space left on device");
  platform::WavWriter wav;
  ASSERT_TRUE(wav.Open("/dev/full", 3));
  const u32 frames[] = {1, 2, 3};
  wav.Append(frames, 3);
  EXPECT_FALSE(wav.Close());
  EXPECT_NE(wav.Failure().find("No space left on device"), std::string::npos)
      << wav.Failure();
}

TEST(Wav, AnUnboundedRunThatStaysShortIsAWav) {
  std::string path = ::testing::TempDir() + "numora_wav_unbounded.wav";
  platform::WavWriter wav;
  ASSERT_TRUE(wav.Open(path, UINT64_MAX));
  AppendCounted(wav, 1000);
  ASSERT_TRUE(wav.Close()) << wav.Failure();
  ReadBack back = Read(path, 1);
  EXPECT_EQ(back.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAVEX);
  EXPECT_EQ(back.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
  EXPECT_EQ(back.info.frames, 1000);
  ASSERT_EQ(back.tail.size(), 2u);
  EXPECT_EQ(back.tail[0], 999);
  std::remove(path.c_str());
}

// The headless run's length bounds its audio, so it decides plain WAV or
// RF64 when the file is opened, and libsndfile writes that header at once:
// the choice shows in the file before a single frame plays.
TEST(Wav, TheRunsRealLengthChoosesRf64) {
  TempFolder folder;
  // The last end line whose run still fits a plain WAV: 800 audio frames
  // for each of frames 0 to end - 1.
  const long lastPlainEnd =
      static_cast<long>(platform::WavWriter::kMaxWavFrames / 800);
  struct Case {
    std::string script;  // "" none
    long frames;         // -1 none given
    const char* header;
  };
  const Case cases[] = {
      {"", -1, "RF64"},
      {"", 600, "RIFF"},
      {"1000 end\n", -1, "RIFF"},
      {std::to_string(lastPlainEnd) + " end\n", -1, "RIFF"},
      {std::to_string(lastPlainEnd + 1) + " end\n", -1, "RF64"},
      {std::to_string(lastPlainEnd + 1) + " end\n", 600, "RIFF"},
      {"1 pointer 10 10\n", 600, "RIFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script + " --frames " + std::to_string(c.frames));
    platform::HeadlessOptions options;
    options.audioOutPath = folder.File("run.wav");
    if (!c.script.empty()) {
      options.scriptPath = folder.File("run.txt");
      std::ofstream(options.scriptPath) << c.script;
    }
    options.frames = c.frames;
    options.framesGiven = c.frames >= 0;
    ASSERT_TRUE(platform::UseHeadlessFace(options));
    const std::vector<unsigned char> b = ReadFile(options.audioOutPath);
    ASSERT_GE(b.size(), 4u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), c.header);
  }
  ASSERT_TRUE(platform::UseHeadlessFace({}));
}

}  // namespace
