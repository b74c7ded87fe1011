// The in-house software sample mixer on the console's audio DMA.
//
// It keeps a table of loaded samples and a list of the samples playing, and
// feeds the audio output from two alternating buffers of 96 000 stereo
// 16-bit frames (2 seconds at 48 kHz). Each time the output has used up a
// buffer, the DMA completion clears that buffer, mixes the play list into it
// for later and starts the other one, mixed at the exchange before. The
// completion runs in interrupt context (on the desktop, the audio thread),
// so everything it shares with the main thread is under the one recursive
// mutex aMutex.
//
// It deliberately does not resample, decode MP3, pan, set volumes or loop:
// a sample is 48 kHz 16-bit PCM and plays once from its first frame.
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <vector>

#include "Console.h"
#include "KelMp3.h"

class KelSound {
 public:
  enum SampleType_t { KS_WAV = 0, KS_MP3 = 1 };

  // One table entry: frames in the buffer format (a 32-bit word per stereo
  // frame, left channel in the high 16 bits, right in the low 16). Only
  // nLength / 4 whole frames are ever mixed.
  struct LoadedSample {
    unsigned char* pData;
    int nLength;
    SampleType_t eSampleType;  // kept by design; unused, every sample is a WAV
  };

  // One play-list entry: which sample, and its next frame to be mixed.
  struct CurPlayingSample {
    int nSampleIndex;
    int nSampleBufferIndex;
  };

  // The header records of a canonical RIFF WAVE file, in file order. All
  // fields are little-endian in the file.
  struct WavHeader {
    u32 RIFF;
    u32 riSize;
    u32 WAVE;
    u32 waFmt;
    u32 fmtSize;
    u16 fmtType;
    u16 fmtChannels;
    u32 fmtRate;
    u32 fmtSamplesPerSecond;  // kept by design; unused
    u16 fmtBlockAlign;
    u16 fmtBitsPerSample;
    u16 fmtExtensionSize;  // kept by design; unused
    u32 WAVEDATA;
    u32 waSize;
  };

  static constexpr int BUFFER_FRAMES = 96000;
  static constexpr u32 BUFFER_BYTES = BUFFER_FRAMES * 4;  // 384 000
  static constexpr u32 BUFFER_ALIGN = 32;
  static constexpr u32 BUFFER_ALLOCATION = BUFFER_BYTES + 128;
  static constexpr u32 SAMPLE_RATE = 48000;
  static constexpr u32 WHOLE_RIFF = 0xffffffffu;

  // Registers this object as the one the completion serves; a second mixer
  // takes the place of the first, with a warning on standard output.
  KelSound();
  // Only tests tear a mixer down; the program never does. The caller must
  // make sure no completion is running for this object at the time.
  ~KelSound();
  KelSound(const KelSound&) = delete;
  KelSound& operator=(const KelSound&) = delete;

  // Main thread, once: makes the mutex and the buffers and starts the output
  // on buffer 0. If the buffers cannot be had, the mixer stays silent and
  // starts no DMA.
  void Initialize();

  // The buffer exchange, run by the completion.
  void NextBuffer();
  // Mixes the play list into OthSB(); called by NextBuffer.
  void MoveSamplesToNewBuffer();

  // The buffer the output plays, and the other one. Null before Initialize.
  u32* CurSB();
  u32* OthSB();

  // Loads a 16-bit PCM, 48 kHz, mono or stereo WAV file as sample nIndex,
  // replacing any sample there. Reads stay within nAvailable bytes and
  // within the file's own RIFF size. False for anything else.
  bool LoadSoundWav(int nIndex, unsigned char* pWav,
                    u32 nAvailable = WHOLE_RIFF);
  // False: this build has no MP3 decoder.
  bool LoadSoundMp3(int nIndex, unsigned char* pMp3, int nLength);
  // Puts sample nIndex on the play list: 0, or -1 when there is none.
  int PlaySound(int nIndex);
  // Takes every entry of sample nIndex off the play list. What is already
  // mixed into the next buffer still plays.
  void StopSound(int nIndex);
  // Off: nothing more is mixed and playing entries wait where they are.
  bool IsOn();
  void TurnOn(bool bOn);
  // Bytes the WAV at pWav takes once converted to the buffer format, or -1
  // when it is not one LoadSoundWav accepts; reads as LoadSoundWav does.
  int ConvertWave(unsigned char* pWav, u32 nAvailable = WHOLE_RIFF);
  // Mixes sample nSampleIndex from frame *pSamplePos into pDest from frame
  // *pDestPos until either runs out, advancing both. True when the entry is
  // to stay on the play list (the buffer filled up), false when it is done.
  bool AddToPlayBuffer(unsigned int* pDest, int nSampleIndex, int* pSamplePos,
                       int* pDestPos);

  // Read-only views of the play list for tests and tools.
  int PlayListSize();
  int PlayListPosition(int nEntry);

 private:
  struct WavLayout {
    const unsigned char* pFrames;
    u32 nDataBytes;
    int nChannels;
  };

  static bool ReadWavHeader(const unsigned char* pWav, u32 nAvailable,
                            WavHeader& header, WavLayout& layout);
  static int ConvertedBytes(const WavLayout& layout);
  static void ConvertFrames(const WavLayout& layout, unsigned char* pDest);
  static u32 MixFrame(u32 nBufferFrame, u32 nSampleFrame);
  void StoreSample(int nIndex, LoadedSample* pSample);
  void FreeBuffers();

  bool bSoundOn;
  u32 aMutex;
  std::map<int, LoadedSample*> iLoadedSampleList;
  std::vector<CurPlayingSample*> iPlayList;
  u32* SoundBuffers[2];
  int which_sb;
  KelMp3 Mp3Mixer;            // kept by design; unused, there is no MP3 decoder
  void* SoundAllocations[2];  // what SoundBuffers were carved from
};

// The registered mixer, served by the completion; null at start.
extern std::atomic<KelSound*> ks2c;

// Registered with the audio output as its DMA completion.
void AudioDMAComplete();
