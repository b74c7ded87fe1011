/*
 * Mixes loaded 16-bit stereo samples into two buffers that the console's audio DMA plays in turn.
 * A WAV is parsed, converted to frame words and stored in a table by number; playing it appends an
 * entry with its own position to a playlist. Each finished transfer calls back through a global
 * pointer, and the mixer starts the buffer filled one exchange earlier and mixes the playlist into
 * the other. The callback shares the table, playlist and buffers with the callers, so a mutex
 * guards them; until Initialize has made it, the guards do nothing.
 */
#include "KelSound.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KelCriticalSection.h"

std::atomic<KelSound*> ks2c{nullptr};

void AudioDMAComplete() {
  KelSound* pSound = ks2c.load();
  if (pSound != nullptr) {
    pSound->NextBuffer();
  }
}

namespace {

// Built from single bytes, so little-endian data reads the same on any host and at odd addresses:
// bytes 34 12 hex give 0x1234.
u32 ReadLe16(const unsigned char* p) {
  return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8);
}

u32 ReadLe32(const unsigned char* p) {
  return ReadLe16(p) | (ReadLe16(p + 2) << 16);
}

u32 FourCC(const char* s) {
  return ReadLe32(reinterpret_cast<const unsigned char*>(s));
}

s32 Clamp16(s32 n) { return n < -32768 ? -32768 : (n > 32767 ? 32767 : n); }

// Left goes in the high half, right in the low. The u16 casts drop the sign bits: left 1 and right
// -1 give 0x0001ffff, where a sign-extended right would overwrite left.
u32 MakeFrame(s32 nLeft, s32 nRight) {
  return (static_cast<u32>(static_cast<u16>(nLeft)) << 16) |
         static_cast<u16>(nRight);
}

// Frames live in byte arrays; words are moved as integers of the machine's
// own order, so the 16-bit halves keep their meaning on any host.
u32 LoadWord(const unsigned char* p, int nFrame) {
  u32 w;
  std::memcpy(&w, p + 4 * static_cast<size_t>(nFrame), sizeof w);
  return w;
}

void StoreWord(unsigned char* p, int nFrame, u32 w) {
  std::memcpy(p + 4 * static_cast<size_t>(nFrame), &w, sizeof w);
}

void DestroySample(KelSound::LoadedSample* pSample) {
  delete[] pSample->pData;
  delete pSample;
}

}  // namespace

KelSound::KelSound()
    : bSoundOn(true),
      aMutex(LWP_MUTEX_NULL),
      SoundBuffers{nullptr, nullptr},
      which_sb(0),
      SoundAllocations{nullptr, nullptr} {
  if (ks2c.load() != nullptr) {
    std::puts("  KelSound is a singleton, found more than one instance!");
    std::fflush(stdout);
  }
  ks2c.store(this);
}

KelSound::~KelSound() {
  KelSound* pSelf = this;
  // Clears the pointer only if it still names this object, so destroying an older instance leaves
  // a newer one registered.
  ks2c.compare_exchange_strong(pSelf, nullptr);
  {
    KelCriticalSection cs(aMutex);
    if (SoundBuffers[0] != nullptr) {
      AUDIO_StopDMA();  // the DMA must not read the buffers once freed
    }
    FreeBuffers();
    for (CurPlayingSample* pEntry : iPlayList) {
      delete pEntry;
    }
    iPlayList.clear();
    for (auto& slot : iLoadedSampleList) {
      DestroySample(slot.second);
    }
    iLoadedSampleList.clear();
  }
  if (aMutex != LWP_MUTEX_NULL) {
    LWP_MutexDestroy(aMutex);
  }
}

void KelSound::Initialize() {
  if (aMutex != LWP_MUTEX_NULL) {
    return;  // a second set-up would leak the first one's buffers and mutex
  }
  KelCriticalSection::Initialize(&aMutex);
  KelCriticalSection cs(aMutex);

  for (int i = 0; i < 2; ++i) {
    SoundAllocations[i] = std::malloc(BUFFER_ALLOCATION);
    if (SoundAllocations[i] == nullptr) {
      FreeBuffers();
      return;
    }
    uintptr_t nAt = reinterpret_cast<uintptr_t>(SoundAllocations[i]);
    // Rounds up to a multiple of BUFFER_ALIGN, which must be a power of two; with 32, address 100
    // would become 128. BUFFER_ALLOCATION has to leave room for the shift, and the unrounded
    // pointer is kept because free needs it.
    nAt = (nAt + BUFFER_ALIGN - 1) & ~static_cast<uintptr_t>(BUFFER_ALIGN - 1);
    SoundBuffers[i] = reinterpret_cast<u32*>(nAt);
  }
  which_sb = 0;
  std::memset(SoundBuffers[0], 0, BUFFER_BYTES);
  std::memset(SoundBuffers[1], 0, BUFFER_BYTES);

  AUDIO_Init(nullptr);
  AUDIO_SetDSPSampleRate(AI_SAMPLERATE_48KHZ);
  AUDIO_RegisterDMACallback(AudioDMAComplete);
  // The DMA reads main memory, not the processor's cache, so the silence is written back before
  // the transfer is set up.
  DCFlushRange(CurSB(), BUFFER_BYTES);
  AUDIO_InitDMA(CurSB(), BUFFER_BYTES);
  AUDIO_StartDMA();
}

void KelSound::FreeBuffers() {
  for (int i = 0; i < 2; ++i) {
    std::free(SoundAllocations[i]);
    SoundAllocations[i] = nullptr;
    SoundBuffers[i] = nullptr;
  }
}

// A sound started now is mixed at the next exchange and heard from the one after. The calls below
// take the same lock again, which works because the mutex is recursive.
void KelSound::NextBuffer() {
  KelCriticalSection cs(aMutex);
  if (SoundBuffers[0] == nullptr) {
    return;
  }
  AUDIO_StopDMA();
  std::memset(CurSB(), 0, BUFFER_BYTES);
  // After this flip CurSB is the buffer to play and OthSB the one just cleared. Clearing after the
  // flip would wipe the frames mixed last time.
  which_sb ^= 1;
  MoveSamplesToNewBuffer();
  DCFlushRange(CurSB(), BUFFER_BYTES);
  AUDIO_InitDMA(CurSB(), BUFFER_BYTES);
  AUDIO_StartDMA();
}

void KelSound::MoveSamplesToNewBuffer() {
  KelCriticalSection cs(aMutex);
  // While sound is off nothing is mixed and no position moves, so listed sounds go on from the
  // same place when it is turned on again.
  if (!bSoundOn || SoundBuffers[0] == nullptr) {
    return;
  }
  u32* pDest = OthSB();
  size_t nKept = 0;
  for (size_t i = 0; i < iPlayList.size(); ++i) {
    CurPlayingSample* pEntry = iPlayList[i];
    int nDestPos = 0;
    if (AddToPlayBuffer(pDest, pEntry->nSampleIndex,
                        &pEntry->nSampleBufferIndex, &nDestPos)) {
      iPlayList[nKept++] = pEntry;
    } else {
      delete pEntry;
    }
  }
  iPlayList.resize(nKept);  // shrinking never allocates
}

// Adds frames of one sample onto what the buffer already holds, from *pSamplePos until the sample
// or the buffer ends. True means the buffer was filled and the caller keeps the entry; false means
// the entry is finished and can be deleted.
bool KelSound::AddToPlayBuffer(unsigned int* pDest, int nSampleIndex,
                               int* pSamplePos, int* pDestPos) {
  KelCriticalSection cs(aMutex);
  auto found = iLoadedSampleList.find(nSampleIndex);
  if (found == iLoadedSampleList.end()) {
    return false;  // its sample was taken away while it played
  }
  const LoadedSample* pSample = found->second;
  int nSamples = pSample->nLength / 4;
  if (*pSamplePos >= nSamples) {
    return false;
  }
  while (*pSamplePos < nSamples && *pDestPos < BUFFER_FRAMES) {
    pDest[*pDestPos] =
        MixFrame(pDest[*pDestPos], LoadWord(pSample->pData, *pSamplePos));
    ++*pSamplePos;
    ++*pDestPos;
  }
  // A sample that ended exactly with the buffer stays until the next
  // exchange finds it finished.
  return *pDestPos >= BUFFER_FRAMES;
}

u32 KelSound::MixFrame(u32 nBufferFrame, u32 nSampleFrame) {
  // Each channel is added on its own: one word sum would let the right
  // channel's carry spill into the left and loud sums wrap round.
  s32 nLeft = static_cast<int16_t>(nBufferFrame >> 16) +
              static_cast<int16_t>(nSampleFrame >> 16);
  s32 nRight = static_cast<int16_t>(nBufferFrame & 0xffff) +
               static_cast<int16_t>(nSampleFrame & 0xffff);
  // Clamping holds a loud sum at the limit: 30000 plus 10000 makes 40000 and is stored as 32767.
  return MakeFrame(Clamp16(nLeft), Clamp16(nRight));
}

u32* KelSound::CurSB() { return SoundBuffers[which_sb]; }

u32* KelSound::OthSB() { return SoundBuffers[which_sb ^ 1]; }

// Walks the chunks of a WAV and accepts only 16-bit PCM, mono or stereo, at SAMPLE_RATE. On
// success layout points into the caller's bytes, which must outlive it; on failure layout is left
// unset, though h may be partly filled.
bool KelSound::ReadWavHeader(const unsigned char* pWav, u32 nAvailable,
                             WavHeader& h, WavLayout& layout) {
  if (pWav == nullptr || nAvailable < 12) {
    return false;
  }
  h.RIFF = ReadLe32(pWav);
  h.riSize = ReadLe32(pWav + 4);
  h.WAVE = ReadLe32(pWav + 8);
  if (h.RIFF != FourCC("RIFF") || h.WAVE != FourCC("WAVE")) {
    return false;
  }
  // Nothing past the file's own end is read, nor past what the caller has.
  u64 nEnd = static_cast<u64>(h.riSize) + 8;
  if (nEnd > nAvailable) {
    nEnd = nAvailable;
  }
  u64 nAt = 12;
  if (nAt + 24 > nEnd) {
    return false;
  }
  h.waFmt = ReadLe32(pWav + nAt);
  h.fmtSize = ReadLe32(pWav + nAt + 4);
  if (h.waFmt != FourCC("fmt ") || h.fmtSize < 16 ||
      nAt + 8 + h.fmtSize > nEnd) {
    return false;
  }
  const unsigned char* pFmt = pWav + nAt + 8;
  h.fmtType = static_cast<u16>(ReadLe16(pFmt));
  h.fmtChannels = static_cast<u16>(ReadLe16(pFmt + 2));
  h.fmtRate = ReadLe32(pFmt + 4);
  h.fmtSamplesPerSecond = ReadLe32(pFmt + 8);
  h.fmtBlockAlign = static_cast<u16>(ReadLe16(pFmt + 12));
  h.fmtBitsPerSample = static_cast<u16>(ReadLe16(pFmt + 14));
  h.fmtExtensionSize =
      h.fmtSize >= 18 ? static_cast<u16>(ReadLe16(pFmt + 16)) : 0;
  // Chunks are padded to an even length. A 16-byte format chunk moves nAt from 12 to 36, and a
  // data chunk there has its frames at 44.
  nAt += 8 + h.fmtSize + (h.fmtSize & 1);

  // Chunks other than the data (a LIST of tags, say) are stepped over.
  for (;;) {
    if (nAt + 8 > nEnd) {
      return false;
    }
    h.WAVEDATA = ReadLe32(pWav + nAt);
    h.waSize = ReadLe32(pWav + nAt + 4);
    nAt += 8;
    if (h.WAVEDATA == FourCC("data")) {
      break;
    }
    nAt += static_cast<u64>(h.waSize) + (h.waSize & 1);
  }
  if (nAt + h.waSize > nEnd) {
    return false;
  }

  bool bPlayable = h.fmtType == 1 &&
                   (h.fmtChannels == 1 || h.fmtChannels == 2) &&
                   h.fmtRate == SAMPLE_RATE && h.fmtBitsPerSample == 16 &&
                   h.fmtBlockAlign == 2 * h.fmtChannels;
  // The converted sample's length must fit the table's int byte count.
  u64 nConverted =
      h.fmtChannels == 1 ? static_cast<u64>(h.waSize / 2) * 4 : h.waSize;
  if (!bPlayable || nConverted > 0x7fffffffu) {
    return false;
  }
  layout.pFrames = pWav + nAt;
  layout.nDataBytes = h.waSize;
  layout.nChannels = h.fmtChannels;
  return true;
}

// Mono grows because each 2-byte value becomes a 4-byte frame: 5 bytes hold 2 whole values and
// give 8 bytes. Stereo keeps its length.
int KelSound::ConvertedBytes(const WavLayout& layout) {
  if (layout.nChannels == 1) {
    return static_cast<int>(layout.nDataBytes / 2 * 4);
  }
  return static_cast<int>(layout.nDataBytes);
}

void KelSound::ConvertFrames(const WavLayout& layout, unsigned char* pDest) {
  const unsigned char* p = layout.pFrames;
  if (layout.nChannels == 1) {
    int nFrames = static_cast<int>(layout.nDataBytes / 2);
    for (int i = 0; i < nFrames; ++i) {
      s32 n = static_cast<int16_t>(ReadLe16(p + 2 * i));
      StoreWord(pDest, i, MakeFrame(n, n));
    }
    return;
  }
  int nFrames = static_cast<int>(layout.nDataBytes / 4);
  for (int i = 0; i < nFrames; ++i) {
    s32 nLeft = static_cast<int16_t>(ReadLe16(p + 4 * i));
    s32 nRight = static_cast<int16_t>(ReadLe16(p + 4 * i + 2));
    StoreWord(pDest, i, MakeFrame(nLeft, nRight));
  }
}

// Converts nothing: it reports how many bytes the converted sample would take, or -1 if the WAV is
// refused.
int KelSound::ConvertWave(unsigned char* pWav, u32 nAvailable) {
  WavHeader header;
  WavLayout layout;
  if (!ReadWavHeader(pWav, nAvailable, header, layout)) {
    return -1;
  }
  return ConvertedBytes(layout);
}

// Parsing and converting come before StoreSample takes the lock, so the mixer is not held up by
// them.
bool KelSound::LoadSoundWav(int nIndex, unsigned char* pWav, u32 nAvailable) {
  WavHeader header;
  WavLayout layout;
  if (!ReadWavHeader(pWav, nAvailable, header, layout)) {
    std::printf("Can't Load Sound (%d)\n", nIndex);
    return false;
  }
  int nBytes = ConvertedBytes(layout);
  // Whole words, so that trailing bytes past the last frame stay readable.
  size_t nWords = (static_cast<size_t>(nBytes) + 3) / 4;
  LoadedSample* pSample = new LoadedSample;
  pSample->pData = new unsigned char[nWords * 4]();
  pSample->nLength = nBytes;
  pSample->eSampleType = KS_WAV;
  ConvertFrames(layout, pSample->pData);
  StoreSample(nIndex, pSample);
  return true;
}

// Takes ownership of pSample. If a replacement is shorter than an entry's position,
// AddToPlayBuffer finds that entry finished at the next mix.
void KelSound::StoreSample(int nIndex, LoadedSample* pSample) {
  KelCriticalSection cs(aMutex);
  auto found = iLoadedSampleList.find(nIndex);
  if (found != iLoadedSampleList.end()) {
    // Entries still playing the old sample go on with the new one from
    // where they were; the mixer only reads the table under this lock.
    DestroySample(found->second);
    found->second = pSample;
    return;
  }
  iLoadedSampleList[nIndex] = pSample;
}

bool KelSound::LoadSoundMp3(int nIndex, unsigned char*, int) {
  std::printf("Can't Load Sound (%d)\n", nIndex);
  return false;
}

int KelSound::PlaySound(int nIndex) {
  KelCriticalSection cs(aMutex);
  if (iLoadedSampleList.find(nIndex) == iLoadedSampleList.end()) {
    std::printf("Bad Data to PlaySound(%d)\n", nIndex);
    return -1;
  }
  // Playing a sample twice adds two entries with their own positions, which are mixed over each
  // other.
  iPlayList.push_back(new CurPlayingSample{nIndex, 0});
  return 0;
}

// Removes every entry of this sample; frames already mixed into a buffer are still heard.
void KelSound::StopSound(int nIndex) {
  KelCriticalSection cs(aMutex);
  size_t nKept = 0;
  for (size_t i = 0; i < iPlayList.size(); ++i) {
    if (iPlayList[i]->nSampleIndex == nIndex) {
      delete iPlayList[i];
    } else {
      iPlayList[nKept++] = iPlayList[i];
    }
  }
  iPlayList.resize(nKept);
}

bool KelSound::IsOn() {
  KelCriticalSection cs(aMutex);
  return bSoundOn;
}

void KelSound::TurnOn(bool bOn) {
  KelCriticalSection cs(aMutex);
  if (bSoundOn && !bOn && SoundBuffers[0] != nullptr) {
    // The next buffer was mixed while still on; silence it as well, so
    // that switching off is heard from the next exchange.
    std::memset(OthSB(), 0, BUFFER_BYTES);
    DCFlushRange(OthSB(), BUFFER_BYTES);
  }
  bSoundOn = bOn;
}

int KelSound::PlayListSize() {
  KelCriticalSection cs(aMutex);
  return static_cast<int>(iPlayList.size());
}

// Counted in frames, not bytes; -1 for an entry number outside the list.
int KelSound::PlayListPosition(int nEntry) {
  KelCriticalSection cs(aMutex);
  if (nEntry < 0 || nEntry >= static_cast<int>(iPlayList.size())) {
    return -1;
  }
  return iPlayList[static_cast<size_t>(nEntry)]->nSampleBufferIndex;
}
