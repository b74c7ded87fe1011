// For the page's sound test: the program makes no sound of its own, so the
// test hands the audio DMA half a second of sound as the mixer would, and
// the mixer's own completion takes the DMA back at its end.

#include <emscripten.h>

#include "Console.h"

namespace {
constexpr u32 kFrames = 24000;
alignas(32) u32 tone[kFrames];
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void numora_test_play_sound() {
  for (u32 i = 0; i < kFrames; ++i) {
    // A quiet square wave of 375 Hz on both channels.
    const u32 sample = (i / 64) % 2 ? 0x0400u : 0xfc00u;
    tone[i] = sample << 16 | sample;
  }
  AUDIO_StopDMA();
  AUDIO_InitDMA(tone, sizeof tone);
  AUDIO_StartDMA();
}
