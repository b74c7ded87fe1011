// The audio file of a run too long for a WAV header: 4 GiB written, so a
// test binary of its own, run once in the plain build and not under the
// sanitizers.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "TempFolder.h"
#include "WavReadBack.h"

namespace {

// About six and a quarter hours of virtual time: past what a WAV header
// can say. Writes 4 GiB, so it needs the room.
TEST(Wav, AudioBeyondFourGibIsRf64WithTheTrueLength) {
  // A folder of its own: other builds may run this test at the same time.
  const TempFolder folder;
  std::error_code error;
  const std::filesystem::space_info space =
      std::filesystem::space(folder.Path(), error);
  if (error || space.available < (8ull << 30)) {
    GTEST_SKIP() << "needs 8 GiB free in " << folder.Path();
  }
  const std::string path = folder.File("long.wav");
  const uint64_t frames = platform::WavWriter::kMaxWavFrames + 4000;
  platform::WavWriter wav;
  ASSERT_TRUE(wav.Open(path, UINT64_MAX));
  AppendCounted(wav, frames);
  ASSERT_TRUE(wav.Close()) << wav.Failure();
  ReadBack back = Read(path, 2);
  std::remove(path.c_str());
  EXPECT_EQ(back.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_RF64);
  EXPECT_EQ(static_cast<uint64_t>(back.info.frames), frames);
  ASSERT_EQ(back.tail.size(), 4u);
  const u32 last = static_cast<u32>(frames - 1);
  EXPECT_EQ(static_cast<u16>(back.tail[2]), last & 0xffff);
  EXPECT_EQ(static_cast<u16>(back.tail[3]), last >> 16);
}

}  // namespace
