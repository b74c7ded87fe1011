// The audio file of a run too long for a WAV header: 4 GiB written, so a
// test binary of its own, run once in the plain build and not under the
// sanitizers.

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <cstdio>

#include "WavReadBack.h"

namespace {

// About six and a quarter hours of virtual time: past what a WAV header
// can say. Writes 4 GiB, so it needs the room.
TEST(Wav, AudioBeyondFourGibIsRf64WithTheTrueLength) {
  const std::string dir = ::testing::TempDir();
  struct statvfs space;
  if (statvfs(dir.c_str(), &space) != 0 ||
      static_cast<uint64_t>(space.f_bavail) * space.f_frsize < (8ull << 30)) {
    GTEST_SKIP() << "needs 8 GiB free in " << dir;
  }
  const std::string path = dir + "numora_wav_long.wav";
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
