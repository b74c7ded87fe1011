// The window's frame pacing on the real clock: frames that cost 0 to 20 ms
// of busy work (a slow machine, a large full-screen window), and the rate
// the loop then runs at (retraces_per_second), which must not pass 60.

#include <benchmark/benchmark.h>

#include <chrono>

#include "FramePacer.h"

namespace {

void BusyFor(platform::PacerClock& clock, int64_t nanoseconds) {
  const int64_t until = clock.Now() + nanoseconds;
  while (clock.Now() < until) {
  }
}

void PacedFrames(benchmark::State& state) {
  const int64_t cost = state.range(0) * 1000000;
  platform::SteadyPacerClock clock;
  platform::FramePacer pacer(clock);
  const int64_t start = clock.Now();
  int64_t retraces = 0;
  for (auto _ : state) {
    BusyFor(clock, cost);
    pacer.WaitForRetrace();
    ++retraces;
  }
  const double seconds = static_cast<double>(clock.Now() - start) / 1e9;
  state.counters["retraces_per_second"] =
      static_cast<double>(retraces) / seconds;
}
BENCHMARK(PacedFrames)
    ->Arg(0)
    ->Arg(10)
    ->Arg(13)
    ->Arg(16)
    ->Arg(20)
    ->Iterations(180)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
