// The mixer's MP3 stream player: the place where a decoder thread would feed
// decoded frames of one compressed sample into the mixer's buffers.
//
// This build carries no MP3 decoder, so the player keeps its state record
// but plays nothing: Initialize refuses every stream and the thread
// operations have nothing to run. It deliberately does not start a thread,
// touch the mixer's buffers or read the compressed data.
#pragma once

#include "Console.h"

class KelSound;

// Kept by design and unused: nothing calls the player.
class KelMp3 {
 public:
  // The compressed stream being read.
  struct Mp3Message {
    const unsigned char* start;
    u32 length;
    u32 CurPos;
  };

  // The decoder's state would live here; without a decoder it holds nothing.
  struct Mp3DecoderState {};

  static constexpr u32 NO_HANDLE = 0xffffffffu;
  static constexpr int THREAD_STACK_BYTES = 8192;

  KelMp3();
  ~KelMp3() {}

  // Would start playing nLength bytes of MP3 at pData as sample nIndex of
  // pOwner. Returns -1: there is no decoder to play it with.
  int Initialize(KelSound* pOwner, int nIndex, unsigned char* pData,
                 int nLength);
  void Uninitialize();
  void ThreadRun();
  void ThreadSleep();
  void AddToPlayBuffer(unsigned int* pDest, int nFrames);

 private:
  u32 ThreadHandle;
  u32 ThreadQueue;
  u8 ThreadStack[THREAD_STACK_BYTES];
  int nCurPlayingIndex;
  int nDestBuf;
  int nDestPos;
  int nAvoidSleepCounter;
  KelSound* pSound;
  Mp3Message MsgBuffer;
  Mp3DecoderState decoder;
};
