// The headless outputs: a trace line's exact text and the WAV file's bytes.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "TraceWriter.h"
#include "WavWriter.h"

namespace {

TEST(Trace, LineFormat) {
  std::vector<platform::DrawRecord> draws = {
      {"BlackSpeck", 0, 395, 240, true, 1.0f, 0.0f, 200},
      {"Std\"Ring", 3, 220.5f, -5, false, 0.8f, 90.0f, 255},
  };
  EXPECT_EQ(platform::TraceWriter::Line(7, 2, draws),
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
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24;
}

TEST(Wav, HeaderSizesAndSampleOrder) {
  TempFolder folder;
  std::string path = folder.File("out.wav");
  {
    platform::WavWriter wav;
    ASSERT_TRUE(wav.Open(path));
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
  const unsigned char samples[] = {0x34, 0x12, 0x00, 0x80, 0x01, 0x00, 0xff, 0x7f,
                                   0xff, 0xff, 0x00, 0x00};
  EXPECT_TRUE(std::equal(std::begin(samples), std::end(samples), b.begin() + 44));
}

TEST(Wav, UnwritablePathIsRefused) {
  platform::WavWriter wav;
  EXPECT_FALSE(wav.Open("/nonexistent/dir/out.wav"));
}

}  // namespace
