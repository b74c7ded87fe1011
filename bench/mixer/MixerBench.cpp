// Cost of one buffer exchange of the mixer (clear, mix, flush, restart) with
// four samples playing through the whole buffer. One exchange makes 2 s of
// audio, so half its time is the cost per second of audio.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "KelSound.h"

namespace {

void PutLe(std::vector<unsigned char>& out, u32 v, int nBytes) {
  for (int i = 0; i < nBytes; ++i)
    out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A stereo 48 kHz WAV of nFrames frames of a loud ramp, so that sums
// saturate now and then, as real mixes do.
std::vector<unsigned char> RampWav(int nFrames) {
  std::vector<unsigned char> w;
  u32 nData = static_cast<u32>(nFrames) * 4;
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  PutLe(w, 36 + nData, 4);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(w, 16, 4);
  PutLe(w, 1, 2);
  PutLe(w, 2, 2);
  PutLe(w, 48000, 4);
  PutLe(w, 48000 * 4, 4);
  PutLe(w, 4, 2);
  PutLe(w, 16, 2);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  PutLe(w, nData, 4);
  for (int i = 0; i < nFrames; ++i) {
    PutLe(w, static_cast<u16>(static_cast<int16_t>(i % 24000 - 12000)), 2);
    PutLe(w, static_cast<u16>(static_cast<int16_t>(12000 - i % 20000)), 2);
  }
  return w;
}

void BM_ExchangeWithFourSamples(benchmark::State& state) {
  KelSound sound;
  sound.Initialize();
  std::vector<unsigned char> wav = RampWav(KelSound::BUFFER_FRAMES);
  for (int i = 0; i < 4; ++i) {
    sound.LoadSoundWav(i, wav.data(), static_cast<u32>(wav.size()));
  }
  for (auto _ : state) {
    state.PauseTiming();
    // Fresh entries, each mixed over the whole buffer in this exchange.
    for (int i = 0; i < 4; ++i) {
      sound.StopSound(i);
      sound.PlaySound(i);
    }
    state.ResumeTiming();
    sound.NextBuffer();
    benchmark::DoNotOptimize(sound.CurSB());
  }
  state.counters["audio_s"] =
      benchmark::Counter(2.0 * static_cast<double>(state.iterations()));
  state.counters["cost_per_audio_s"] = benchmark::Counter(
      2.0 * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExchangeWithFourSamples)->Unit(benchmark::kMicrosecond);

void BM_ExchangeSilent(benchmark::State& state) {
  KelSound sound;
  sound.Initialize();
  for (auto _ : state) {
    sound.NextBuffer();
    benchmark::DoNotOptimize(sound.CurSB());
  }
}
BENCHMARK(BM_ExchangeSilent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
