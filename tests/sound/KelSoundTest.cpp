// The mixer with the audio DMA driven by the test: every CompleteDMABlock
// plays out the block the DMA holds (kept in PlayedAudio) and runs the
// mixer's exchange on the calling thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HeadlessConsole.h"
#include "KelSound.h"
#include "Sound.h"

namespace hl = platform::headless;

namespace {

// Several tests write the block length out as 96000 and take 100000 as one block plus 4000 frames,
// so a change of BUFFER_FRAMES means going over those numbers too.
const int kFrames = KelSound::BUFFER_FRAMES;

// Left goes in the high 16 bits, right in the low ones. Both pass through u16 first: a negative
// right value would otherwise sign-extend over the left half. Frame(1, -1) is 0x0001ffff.
u32 Frame(int nLeft, int nRight) {
  return (static_cast<u32>(static_cast<u16>(nLeft)) << 16) |
         static_cast<u16>(nRight);
}
// The int16_t cast brings the sign back: 0xffff0001 gives left -1 and right 1.
int Left(u32 w) { return static_cast<int16_t>(w >> 16); }
int Right(u32 w) { return static_cast<int16_t>(w & 0xffff); }

// A frame that differs from its neighbours, so that misplaced frames show.
u32 Ramp(int i) { return Frame(i % 32000 - 16000, (i / 3) % 30000 + 1); }

// Lowest byte first, as RIFF stores its numbers: 48000 (0xbb80) in 4 bytes becomes 80 bb 00 00.
// nBytes must not exceed 4, or the shift would reach the width of v.
void PutLe(std::vector<unsigned char>& out, u32 v, int nBytes) {
  for (int i = 0; i < nBytes; ++i)
    out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The defaults describe a file the mixer accepts. A test changes a single field to get mono or one
// particular reason for refusal.
struct WavFormat {
  u16 type = 1;
  u16 channels = 2;
  u32 rate = 48000;
  u16 bits = 16;
};

// A canonical 44-byte-header WAV file around the given data bytes.
std::vector<unsigned char> Wav(const std::vector<unsigned char>& data,
                               WavFormat f = {}) {
  std::vector<unsigned char> w;
  // Bytes per frame, derived from the format so that a changed format stays consistent in itself:
  // 4 for 16-bit stereo, 2 for 16-bit mono.
  u16 blockAlign = static_cast<u16>(f.channels * f.bits / 8);
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8 leading bytes, hence 44 - 8 = 36 plus the data. No padding
  // byte follows data of odd length.
  PutLe(w, static_cast<u32>(36 + data.size()), 4);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2. The fixed layout puts the
  // block align at byte 32 and the data size at byte 40, which the refusal test overwrites by
  // offset.
  PutLe(w, 16, 4);
  PutLe(w, f.type, 2);
  PutLe(w, f.channels, 2);
  PutLe(w, f.rate, 4);
  PutLe(w, f.rate * blockAlign, 4);
  PutLe(w, blockAlign, 2);
  PutLe(w, f.bits, 2);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  PutLe(w, static_cast<u32>(data.size()), 4);
  w.insert(w.end(), data.begin(), data.end());
  return w;
}

// Stereo data bytes for the given frames, left sample first.
std::vector<unsigned char> StereoData(const std::vector<u32>& frames) {
  std::vector<unsigned char> d;
  for (u32 f : frames) {
    PutLe(d, static_cast<u16>(Left(f)), 2);
    PutLe(d, static_cast<u16>(Right(f)), 2);
  }
  return d;
}

// Ramp's right channel is at least 1, so no frame here equals silence, and no two frames among the
// first 100000 are alike. A shifted, repeated or dropped stretch therefore can't compare equal.
std::vector<u32> RampFrames(int n) {
  std::vector<u32> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = Ramp(i);
  return v;
}

class MixerTest : public ::testing::Test {
 protected:
  MixerTest() : sound(new KelSound) {}

  // The played audio may already hold frames when a test begins. Block and frame numbers in the
  // tests count from this mark.
  void SetUp() override { nPlayedBefore = hl::PlayedAudio().size(); }

  // The WAV bytes die when this returns, so a test that plays the sample afterwards relies on the
  // mixer no longer needing them.
  bool Load(int nIndex, std::vector<unsigned char> wav) {
    return sound->LoadSoundWav(nIndex, wav.data(),
                               static_cast<u32>(wav.size()));
  }

  // Frame nPos of the nBlock-th block played since the test began.
  u32 Played(int nBlock, int nPos) const {
    return hl::PlayedAudio()[nPlayedBefore +
                             static_cast<size_t>(nBlock) * kFrames +
                             static_cast<size_t>(nPos)];
  }
  size_t PlayedFrames() const {
    return hl::PlayedAudio().size() - nPlayedBefore;
  }
  int BlocksPlayed() const {
    return static_cast<int>(PlayedFrames() / kFrames);
  }

  // The block that holds what was put on the play list just now: the next
  // exchange mixes it, the one after starts it, the third completion plays it.
  void CompleteThree() {
    for (int i = 0; i < 3; ++i) hl::CompleteDMABlock();
  }
  // Gives -1 while no whole block has been played, so Played may take it only after a completion.
  int LastBlock() const { return BlocksPlayed() - 1; }

  std::unique_ptr<KelSound> sound;
  size_t nPlayedBefore = 0;
};

TEST_F(MixerTest, WithNothingPlayingTheOutputIsSilenceInTwoSecondBlocks) {
  EXPECT_FALSE(hl::IsDMARunning());
  sound->Initialize();
  ASSERT_TRUE(hl::IsDMARunning());
  u32* first = sound->CurSB();
  ASSERT_NE(first, nullptr);
  // The audio DMA needs its buffers on a 32-byte boundary.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 32, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(sound->OthSB()) % 32, 0u);

  for (int i = 1; i <= 4; ++i) {
    hl::CompleteDMABlock();
    ASSERT_EQ(PlayedFrames(), static_cast<size_t>(i) * 96000)
        << "2 s at 48 kHz per block";
    EXPECT_TRUE(hl::IsDMARunning());
    // The buffers alternate.
    EXPECT_EQ(sound->CurSB() == first, i % 2 == 0);
  }
  for (size_t i = 0; i < PlayedFrames(); ++i) {
    ASSERT_EQ(hl::PlayedAudio()[nPlayedBefore + i], 0u) << "frame " << i;
  }
}

// NextBuffer is called directly because no DMA runs yet to complete a block. It must cope with
// there being no buffers and must not start the DMA.
TEST_F(MixerTest, BeforeInitializeAnExchangeDoesNothing) {
  sound->NextBuffer();
  EXPECT_EQ(sound->CurSB(), nullptr);
  EXPECT_FALSE(hl::IsDMARunning());
}

// When sample and buffer end together, the entry stays listed at position 96000, and the following
// exchange removes it. The first completion mixes the sample, the second starts its buffer and the
// third plays it out, so it is block 2. The fourth is needed to see that block 3 is silent.
TEST_F(MixerTest, ASampleOfExactlyOneBufferStaysUntilTheNextExchange) {
  sound->Initialize();
  ASSERT_TRUE(Load(1, Wav(StereoData(RampFrames(96000)))));
  ASSERT_EQ(sound->PlaySound(1), 0);

  hl::CompleteDMABlock();  // mixes the whole sample
  EXPECT_EQ(sound->PlayListSize(), 1);
  EXPECT_EQ(sound->PlayListPosition(0), 96000);
  hl::CompleteDMABlock();  // finds it finished, mixes nothing
  EXPECT_EQ(sound->PlayListSize(), 0);
  hl::CompleteDMABlock();
  hl::CompleteDMABlock();

  for (int i = 0; i < kFrames; ++i) {
    ASSERT_EQ(Played(2, i), Ramp(i)) << "frame " << i;
    ASSERT_EQ(Played(3, i), 0u) << "frame " << i;
  }
}

// The second exchange has 100000 - 96000 = 4000 frames left to mix. The sample runs out inside the
// buffer, so its entry goes in that same exchange, unlike a sample that ends exactly with the
// buffer.
TEST_F(MixerTest, ALongerSampleGoesOnAtTheStartOfTheNextBuffer) {
  sound->Initialize();
  ASSERT_TRUE(Load(1, Wav(StereoData(RampFrames(100000)))));
  ASSERT_EQ(sound->PlaySound(1), 0);

  hl::CompleteDMABlock();
  EXPECT_EQ(sound->PlayListPosition(0), 96000);
  hl::CompleteDMABlock();
  EXPECT_EQ(sound->PlayListSize(), 0) << "ran out before the buffer was full";
  hl::CompleteDMABlock();
  hl::CompleteDMABlock();

  for (int i = 0; i < kFrames; ++i) {
    ASSERT_EQ(Played(2, i), Ramp(i)) << "frame " << i;
    ASSERT_EQ(Played(3, i), i < 4000 ? Ramp(96000 + i) : 0u) << "frame " << i;
  }
}

// A stereo frame takes 4 bytes, so 11 bytes make 2 frames, and the fifth sample and the odd byte
// are dropped. A file with less than one frame still loads and PlaySound still returns 0; its
// entry goes at the first exchange.
TEST_F(MixerTest, TrailingBytesShorterThanAFrameAreIgnored) {
  struct Case {
    const char* name;
    std::vector<int> samples;  // 16-bit values in file order
    bool oddByte;              // one byte more after them
    int frames;
  } cases[] = {
      {"6 bytes", {1000, -2000, 3000}, false, 1},
      {"2 bytes", {1000}, false, 0},
      {"no data", {}, false, 0},
      {"11 bytes as 5 whole samples", {1, 2, 3, 4, 5}, true, 2},
  };
  sound->Initialize();
  for (const Case& c : cases) {
    std::vector<unsigned char> data;
    for (int s : c.samples) PutLe(data, static_cast<u16>(s), 2);
    if (c.oddByte) data.push_back(0x7f);
    ASSERT_TRUE(Load(1, Wav(data))) << c.name;
    ASSERT_EQ(sound->PlaySound(1), 0);
    hl::CompleteDMABlock();
    EXPECT_EQ(sound->PlayListSize(), 0)
        << c.name << ": removed at its first mixing";
    hl::CompleteDMABlock();
    hl::CompleteDMABlock();
    int b = LastBlock();
    for (int i = 0; i < c.frames; ++i) {
      EXPECT_EQ(Played(b, i), Frame(c.samples[2 * i], c.samples[2 * i + 1]))
          << c.name;
    }
    for (int i = c.frames; i < 8; ++i) {
      EXPECT_EQ(Played(b, i), 0u) << c.name << " frame " << i;
    }
  }
}

// The overlapping frames are sums: 100 - 10 = 90 and 1 + 10 = 11. The shorter sample ends after
// two frames, and the longer one goes on alone from the third.
TEST_F(MixerTest, SamplesOnTheListTogetherStartTogether) {
  sound->Initialize();
  hl::CompleteDMABlock();
  std::vector<u32> a = {Frame(100, 1), Frame(200, 2), Frame(300, 3),
                        Frame(400, 4)};
  std::vector<u32> b = {Frame(-10, 10), Frame(-20, 20)};
  ASSERT_TRUE(Load(1, Wav(StereoData(a))));
  ASSERT_TRUE(Load(2, Wav(StereoData(b))));
  sound->PlaySound(1);
  sound->PlaySound(2);
  CompleteThree();
  int blk = LastBlock();
  EXPECT_EQ(Played(blk, 0), Frame(90, 11));
  EXPECT_EQ(Played(blk, 1), Frame(180, 22));
  EXPECT_EQ(Played(blk, 2), Frame(300, 3));
  EXPECT_EQ(Played(blk, 3), Frame(400, 4));
  EXPECT_EQ(Played(blk, 4), 0u);
}

// 30000 + 30000 must stop at 32767 instead of wrapping round. Adding the packed words as plain
// 32-bit numbers would also fail: 0x0001ffff twice is 0x0003fffe, a left of 3 where 2 is right.
// The rows can share one mixer because a one-frame sample leaves the list at its first exchange.
TEST_F(MixerTest, ChannelsAreMixedSeparatelyAndSaturate) {
  struct Case {
    const char* name;
    u32 a, b, sum;
  } cases[] = {
      {"loud positive", Frame(30000, 30000), Frame(30000, 5000),
       Frame(32767, 32767)},
      {"loud negative", Frame(-30000, -30000), Frame(-5000, -30000),
       Frame(-32768, -32768)},
      {"one channel each way", Frame(32000, -32000), Frame(32000, -32000),
       Frame(32767, -32768)},
      {"no carry from right into left", Frame(1, -1), Frame(1, -1),
       Frame(2, -2)},
      {"no carry from right into left, positive", Frame(0, 0x7fff), Frame(0, 1),
       Frame(0, 32767)},
      {"cancelling", Frame(-1234, 555), Frame(1234, -555), 0},
  };
  sound->Initialize();
  for (const Case& c : cases) {
    ASSERT_TRUE(Load(1, Wav(StereoData({c.a}))));
    ASSERT_TRUE(Load(2, Wav(StereoData({c.b}))));
    sound->PlaySound(1);
    sound->PlaySound(2);
    CompleteThree();
    u32 got = Played(LastBlock(), 0);
    EXPECT_EQ(got, c.sum) << c.name << ": got " << Left(got) << ","
                          << Right(got);
  }
}

TEST_F(MixerTest,
       ASampleAddedRightAfterAnExchangeIsHeardFromTheBufferAfterTheNext) {
  sound->Initialize();
  ASSERT_TRUE(Load(3, Wav(StereoData({Frame(5, 6), Frame(7, 8)}))));
  hl::CompleteDMABlock();
  sound->PlaySound(3);
  for (int i = 0; i < 4; ++i) hl::CompleteDMABlock();

  // Blocks: 0 before the sample was added, 1 the one started with it on the
  // list, 2 mixed before it, 3 its own, 4 after it.
  size_t nFirst = 0;
  // The sample's first frame, Frame(5, 6), is not zero, so the scan stops exactly on it. If
  // nothing was heard, it ends at the 5 blocks played, 480000 frames, and the check against 288000
  // fails.
  while (nFirst < PlayedFrames() &&
         hl::PlayedAudio()[nPlayedBefore + nFirst] == 0)
    ++nFirst;
  EXPECT_EQ(nFirst, 3u * kFrames);
  EXPECT_EQ(Played(3, 1), Frame(7, 8));
}

// A mono frame is one 16-bit sample, so these 6 bytes make three frames. The two extremes show
// that copying to both channels keeps the sign and the full range.
TEST_F(MixerTest, MonoIsPlayedOnBothChannels) {
  sound->Initialize();
  std::vector<unsigned char> data;
  for (int s : {-32768, 32767, 12}) PutLe(data, static_cast<u16>(s), 2);
  WavFormat mono;
  mono.channels = 1;
  ASSERT_TRUE(Load(1, Wav(data, mono)));
  sound->PlaySound(1);
  CompleteThree();
  int b = LastBlock();
  EXPECT_EQ(Played(b, 0), Frame(-32768, -32768));
  EXPECT_EQ(Played(b, 1), Frame(32767, 32767));
  EXPECT_EQ(Played(b, 2), Frame(12, 12));
  EXPECT_EQ(Played(b, 3), 0u);
}

// Each refused file must print one line naming its index, return false from LoadSoundWav and give
// -1 from ConvertWave. The damaged copies change one byte of a good file or cut it off after the
// format fields, at byte 36. A good file gives its data length in bytes, 8 for two stereo frames.
TEST_F(MixerTest, FilesTheMixerCannotPlayAreRefused) {
  std::vector<unsigned char> two = StereoData({Frame(1, 2), Frame(3, 4)});
  std::vector<unsigned char> good = Wav(two);
  WavFormat f8, f44, f3ch, fFloat;
  f8.bits = 8;
  f44.rate = 44100;
  f3ch.channels = 3;
  fFloat.type = 3;
  std::vector<unsigned char> notRiff = good;
  notRiff[0] = 'X';
  std::vector<unsigned char> notWave = good;
  notWave[8] = 'X';
  std::vector<unsigned char> dataTooLong = good;
  dataTooLong[40] = 0xff;  // the data chunk claims more than the file holds
  std::vector<unsigned char> badAlign = good;
  badAlign[32] = 3;
  std::vector<unsigned char> noData(good.begin(), good.begin() + 36);

  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    u32 available;
  } cases[] = {
      {"8-bit", Wav(two, f8), 0},
      {"44.1 kHz", Wav(two, f44), 0},
      {"three channels", Wav(two, f3ch), 0},
      {"float samples", Wav(two, fFloat), 0},
      {"not RIFF", notRiff, 0},
      {"not WAVE", notWave, 0},
      {"data past the end", dataTooLong, 0},
      {"block align not that of 16-bit frames", badAlign, 0},
      {"no data chunk", noData, 0},
      {"cut short by the caller", good, 40},
      {"header only partly there", good, 10},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = c.bytes;
    // 0 in the table stands for the whole file; another value claims fewer bytes than the vector
    // really holds.
    u32 available = c.available ? c.available : static_cast<u32>(bytes.size());
    testing::internal::CaptureStdout();
    bool ok = sound->LoadSoundWav(7, bytes.data(), available);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't Load Sound (7)\n")
        << c.name;
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(sound->ConvertWave(bytes.data(), available), -1) << c.name;
  }
  testing::internal::CaptureStdout();
  // A null pointer and a call to LoadSoundMp3 end in the same message and result, even though the
  // bytes handed to LoadSoundMp3 are a good WAV file.
  EXPECT_FALSE(sound->LoadSoundWav(7, nullptr));
  EXPECT_FALSE(
      sound->LoadSoundMp3(7, good.data(), static_cast<int>(good.size())));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Can't Load Sound (7)\nCan't Load Sound (7)\n");
  EXPECT_EQ(sound->ConvertWave(good.data(), static_cast<u32>(good.size())), 8);
  EXPECT_EQ(sound->ConvertWave(good.data()), 8)
      << "bounded by its own RIFF size";

  testing::internal::CaptureStdout();
  // The failed loads must have left nothing behind at index 7, so playing it is an error and the
  // list stays empty.
  EXPECT_EQ(sound->PlaySound(7), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Bad Data to PlaySound(7)\n");
  EXPECT_EQ(sound->PlayListSize(), 0);
}

// The new sample is much shorter than the old one, so silence at frame 1 shows that nothing of the
// old sample's tail is left.
TEST_F(MixerTest, ALoadAtAnUsedIndexReplacesTheSample) {
  sound->Initialize();
  ASSERT_TRUE(Load(1, Wav(StereoData(RampFrames(1000)))));
  ASSERT_TRUE(Load(1, Wav(StereoData({Frame(9, 9)}))));
  sound->PlaySound(1);
  CompleteThree();
  EXPECT_EQ(Played(LastBlock(), 0), Frame(9, 9));
  EXPECT_EQ(Played(LastBlock(), 1), 0u);
}

// The entry stands at 96000 while its sample now has 1 frame. The exchange has to treat a position
// beyond the end as finished; a test for equality alone would read past the new data.
TEST_F(MixerTest, ReplacingASamplePlayingPastItsNewEndEndsTheEntry) {
  sound->Initialize();
  ASSERT_TRUE(Load(1, Wav(StereoData(RampFrames(100000)))));
  sound->PlaySound(1);
  hl::CompleteDMABlock();
  ASSERT_EQ(sound->PlayListPosition(0), 96000);
  ASSERT_TRUE(Load(1, Wav(StereoData({Frame(9, 9)}))));
  hl::CompleteDMABlock();
  EXPECT_EQ(sound->PlayListSize(), 0);
}

// Nothing was loaded at index 42. The false result, both positions and the destination together
// show that the call left its arguments alone.
TEST_F(MixerTest, AnEntryWithoutItsSampleMixesNothing) {
  sound->Initialize();
  std::vector<u32> dest(16, Frame(3, 3));
  int nSamplePos = 0, nDestPos = 0;
  EXPECT_FALSE(sound->AddToPlayBuffer(dest.data(), 42, &nSamplePos, &nDestPos));
  EXPECT_EQ(nSamplePos, 0);
  EXPECT_EQ(nDestPos, 0);
  EXPECT_EQ(dest[0], Frame(3, 3));
}

// The list holds samples 1, 2 and 1, so one StopSound(1) must remove two entries, on either side
// of the one that stays. Stopping an index that isn't on the list changes nothing.
TEST_F(MixerTest, StoppingTakesOnlyThatSamplesEntriesOff) {
  sound->Initialize();
  ASSERT_TRUE(Load(1, Wav(StereoData({Frame(1, 1)}))));
  ASSERT_TRUE(Load(2, Wav(StereoData({Frame(20, 20)}))));
  sound->PlaySound(1);
  sound->PlaySound(2);
  sound->PlaySound(1);
  sound->StopSound(1);
  EXPECT_EQ(sound->PlayListSize(), 1);
  sound->StopSound(99);
  EXPECT_EQ(sound->PlayListSize(), 1);
  CompleteThree();
  EXPECT_EQ(Played(LastBlock(), 0), Frame(20, 20));
}

TEST_F(MixerTest, SwitchedOffTheMixerIsSilentAndEntriesWait) {
  sound->Initialize();
  ASSERT_TRUE(Load(1, Wav(StereoData(RampFrames(100000)))));
  EXPECT_TRUE(sound->IsOn());
  sound->PlaySound(1);
  hl::CompleteDMABlock();  // frames 0..95 999 are mixed for the next buffer but
                           // one
  sound->TurnOn(false);
  EXPECT_FALSE(sound->IsOn());
  for (int i = 0; i < 3; ++i) hl::CompleteDMABlock();
  EXPECT_EQ(sound->PlayListPosition(0), 96000);
  // Block 2 is the one mixed before the switch-off, and it must be silent as well, so switching
  // off also silences audio that is already mixed.
  for (int b = 0; b < BlocksPlayed(); ++b) {
    EXPECT_EQ(Played(b, 0), 0u) << "block " << b;
    EXPECT_EQ(Played(b, 5000), 0u) << "block " << b;
  }
  sound->TurnOn(true);
  CompleteThree();
  // The entry goes on where it waited, and the 96000 frames silenced before are not made up.
  // Ramp(96000) is Frame(-16000, 2001) and Ramp(0) is Frame(-16000, 1), so the right channel tells
  // going on from starting over.
  EXPECT_EQ(Played(LastBlock(), 0), Ramp(96000));
  EXPECT_EQ(sound->PlayListSize(), 0);
}

// The warning comes when the second mixer is constructed, while its Initialize takes over the
// completions. The first mixer's entry then stays at position 0, and the exchanges must print
// nothing more.
TEST_F(MixerTest, ASecondMixerWarnsOnceAndTakesTheCompletions) {
  sound->Initialize();
  ASSERT_TRUE(Load(1, Wav(StereoData({Frame(1, 1)}))));
  sound->PlaySound(1);

  testing::internal::CaptureStdout();
  auto second = std::make_unique<CalcSound>();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "  KelSound is a singleton, found more than one instance!\n");
  second->Initialize();
  std::vector<unsigned char> click = Wav(StereoData({Frame(-4, 4)}));
  ASSERT_TRUE(second->LoadSoundWav(CalcSound::SND_CLICK, click.data(),
                                   static_cast<u32>(click.size())));
  EXPECT_EQ(second->PlaySound(CalcSound::SND_CLICK), 0);

  testing::internal::CaptureStdout();
  CompleteThree();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(Played(LastBlock(), 0), Frame(-4, 4));
  EXPECT_EQ(second->PlayListSize(), 0);
  EXPECT_EQ(sound->PlayListPosition(0), 0) << "the first mixer no longer runs";
  second.reset();
}

TEST_F(MixerTest, ACompletionThreadAndTheMainThreadShareTheMixerSafely) {
  sound->Initialize();
  // Both samples are symmetric (left = -right), and the list is kept short
  // enough never to saturate, so every mixed frame stays symmetric; a torn
  // or lost update would break that.
  std::vector<u32> up(30000, Frame(100, -100));
  std::vector<u32> tick(500, Frame(7, -7));
  ASSERT_TRUE(Load(1, Wav(StereoData(up))));
  ASSERT_TRUE(Load(2, Wav(StereoData(tick))));

  const int kBlocks = 40;
  std::atomic<bool> done{false};
  // This thread stands in for the audio interrupt: the exchanges run on it while the main thread
  // changes the list, the samples and the switch.
  std::thread interrupt([&] {
    for (int i = 0; i < kBlocks; ++i) {
      hl::CompleteDMABlock();
      std::this_thread::yield();
    }
    done = true;
  });
  std::vector<unsigned char> tickWav = Wav(StereoData(tick));
  int n = 0;
  while (!done) {
    // Only this thread adds entries, so the list can't grow between the check and the call. At
    // most 8 entries of at most 100 each give the bound of 800 checked below, far from saturation.
    if (sound->PlayListSize() < 8) {
      sound->PlaySound(1 + n % 2);
    }
    if (n % 7 == 0) sound->StopSound(2);
    // Off for short spells only, so that most buffers have something in them.
    if (n % 4096 == 0) sound->TurnOn(false);
    if (n % 4096 == 16) sound->TurnOn(true);
    // The results of this call and of PlayListPosition below are dropped; they are made so that
    // reads also run against the exchange. The list may be empty by the time the position is asked
    // for.
    sound->IsOn();
    if (n % 17 == 0) {
      // Sample 2 is replaced while an exchange may be mixing it. The bytes are the same, so the
      // mixed frames stay symmetric whichever copy is used.
      sound->LoadSoundWav(2, tickWav.data(), static_cast<u32>(tickWav.size()));
    }
    sound->PlayListPosition(0);
    ++n;
  }
  // The played audio is read only after the join, since the other thread adds to it until then.
  // The loop may have ended during a spell switched off, so the mixer is turned on again.
  interrupt.join();
  sound->TurnOn(true);

  ASSERT_EQ(PlayedFrames(), static_cast<size_t>(kBlocks) * kFrames);
  // Silence is symmetric too, so without this count a mixer that played nothing would pass.
  size_t nLoud = 0;
  for (size_t i = 0; i < PlayedFrames(); ++i) {
    u32 w = hl::PlayedAudio()[nPlayedBefore + i];
    ASSERT_EQ(Left(w), -Right(w)) << "frame " << i;
    ASSERT_LE(Left(w), 800) << "frame " << i;
    if (w != 0) ++nLoud;
  }
  EXPECT_GT(nLoud, 0u);
}

}  // namespace
