// The window face's present of a changed frame: the 640 x 480 canvas scaled
// to the window, by the face's own scaler and by SDL's linear stretch, at
// the sizes the window is measured at, against a plain copy of the result.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "CanvasScaler.h"
#include "ShownCanvas.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

std::vector<Uint32> Canvas() {
  std::vector<Uint32> pixels(kWidth * kHeight);
  for (size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
  }
  return pixels;
}

void Args(benchmark::internal::Benchmark* b) {
  b->Args({640, 480})
      ->Args({640, 1080})
      ->Args({1440, 480})
      ->Args({1440, 1080})
      ->Unit(benchmark::kMicrosecond);
}

void FacesScaler(benchmark::State& state) {
  std::vector<Uint32> from = Canvas();
  int w = static_cast<int>(state.range(0));
  int h = static_cast<int>(state.range(1));
  std::vector<Uint32> to(static_cast<size_t>(w) * h);
  platform::CanvasScaler scaler;
  for (auto _ : state) {
    scaler.Scale(reinterpret_cast<const std::uint8_t*>(from.data()), kWidth,
                 kHeight, kWidth * 4,
                 reinterpret_cast<std::uint8_t*>(to.data()), w, h, w * 4);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FacesScaler)->Apply(Args);

void SdlLinearStretch(benchmark::State& state) {
  std::vector<Uint32> from = Canvas();
  int w = static_cast<int>(state.range(0));
  int h = static_cast<int>(state.range(1));
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      from.data(), kWidth, kHeight, 32, kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (auto _ : state) {
    SDL_SoftStretchLinear(source, nullptr, target, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(target);
  SDL_FreeSurface(source);
}
BENCHMARK(SdlLinearStretch)->Apply(Args);

void PlainCopyOfTheScaledCanvas(benchmark::State& state) {
  size_t size = static_cast<size_t>(state.range(0)) * state.range(1);
  std::vector<Uint32> from(size, 1);
  std::vector<Uint32> to(size);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), size * 4);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PlainCopyOfTheScaledCanvas)->Apply(Args);

// A spiral's frame: the canvas alternates between two pictures that differ
// in specks scattered over a box about the spiral's size, so each look
// finds the box changed (against a plain copy of the canvas, above); the
// whole canvas looked at (0), or only the box and a margin, as the frame
// cycle bounds the changed draws (1).
void ChangedRectangleOfASpiralFrame(benchmark::State& state) {
  std::vector<Uint32> frames[2] = {Canvas(), Canvas()};
  for (int i = 0; i < 400; ++i) {
    const int x = 230 + (i * 37) % 180;
    const int y = 150 + (i * 53) % 180;
    frames[1][static_cast<size_t>(y) * kWidth + x] ^= 0x00ffffffu;
  }
  const platform::CanvasScaler::Part within =
      state.range(0) ? platform::CanvasScaler::Part{226, 146, 188, 188}
                     : platform::CanvasScaler::Part{0, 0, kWidth, kHeight};
  platform::ShownCanvas shown;
  int next = 0;
  long pixels = 0;
  for (auto _ : state) {
    platform::CanvasScaler::Part part = shown.Changed(
        reinterpret_cast<const std::uint8_t*>(frames[next].data()), kWidth * 4,
        within);
    pixels += static_cast<long>(part.w) * part.h;
    next ^= 1;
  }
  benchmark::DoNotOptimize(pixels);
}
BENCHMARK(ChangedRectangleOfASpiralFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
