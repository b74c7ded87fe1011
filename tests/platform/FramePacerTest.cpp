#include "FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr int64_t kMs = 1000000;
constexpr int64_t kSecond = FramePacer::kSecond;
// The shortest time between two retraces: a 60th of a second, rounded down.
constexpr int64_t kShortestPeriod = kSecond / 60;

// Time passes only when a frame works or the pacer sleeps.
class SimulatedClock : public PacerClock {
 public:
  int64_t Now() override { return now; }
  void SleepUntil(int64_t moment) override {
    if (moment > now) now = moment;
  }
  void Work(int64_t duration) { now += duration; }

 private:
  int64_t now = 5 * kSecond;  // anything but zero
};

// When each retrace came, for frames of the given costs in turn, repeated
// until the clock has run for seconds.
std::vector<int64_t> RetraceTimes(const std::vector<int64_t>& costs,
                                  int seconds) {
  SimulatedClock clock;
  FramePacer pacer(clock);
  const int64_t end = clock.Now() + seconds * kSecond;
  std::vector<int64_t> times;
  for (size_t frame = 0; clock.Now() < end; ++frame) {
    clock.Work(costs[frame % costs.size()]);
    pacer.WaitForRetrace();
    times.push_back(clock.Now());
  }
  return times;
}

// The most retraces that came within any one second of the run.
size_t MostInOneSecond(const std::vector<int64_t>& times) {
  size_t most = 0;
  size_t first = 0;
  for (size_t last = 0; last < times.size(); ++last) {
    while (times[last] - times[first] >= kSecond) ++first;
    most = std::max(most, last - first + 1);
  }
  return most;
}

struct CostCase {
  int64_t costMs;
  size_t fewestPerSecond;  // a loop that keeps up holds 60
};

class FramePacerCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(FramePacerCost, NeverMoreThanSixtyRetracesInASecond) {
  const CostCase c = GetParam();
  const std::vector<int64_t> times = RetraceTimes({c.costMs * kMs}, 10);
  EXPECT_LE(MostInOneSecond(times), 60u);
  // Over the last nine seconds, after the first frame's start.
  const size_t inNine = static_cast<size_t>(
      std::count_if(times.begin(), times.end(),
                    [&](int64_t t) { return t > times.back() - 9 * kSecond; }));
  EXPECT_GE(inNine, 9 * c.fewestPerSecond);
}

INSTANTIATE_TEST_SUITE_P(
    FrameCosts, FramePacerCost,
    ::testing::Values(CostCase{0, 60}, CostCase{10, 60}, CostCase{13, 60},
                      CostCase{16, 60},
                      // Past its period every frame drops a retrace: 20 ms
                      // frames come 50 a second.
                      CostCase{20, 50}),
    [](const ::testing::TestParamInfo<CostCase>& info) {
      return std::to_string(info.param.costMs) + "ms";
    });

// One slow frame among cheap ones, as when the window is dragged or the
// machine is busy for a moment: what follows keeps a full period between
// retraces instead of hurrying to make up the lost ones.
TEST(FramePacer, NoBurstAfterASlowFrame) {
  std::vector<int64_t> costs(120, 1 * kMs);
  costs[30] = 250 * kMs;
  const std::vector<int64_t> times = RetraceTimes(costs, 3);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], kShortestPeriod) << "retrace " << i;
  }
  EXPECT_LE(MostInOneSecond(times), 60u);
}

// A mix of costs either side of the period, which the old rule (no sleep
// after a frame that took three quarters of a period) ran at 68 to 77
// retraces a second.
TEST(FramePacer, MixedCostsStayAtOrUnderSixty) {
  const std::vector<int64_t> costs = {13 * kMs, 16 * kMs, 0,        20 * kMs,
                                      10 * kMs, 13 * kMs, 17 * kMs, 2 * kMs};
  const std::vector<int64_t> times = RetraceTimes(costs, 10);
  EXPECT_LE(MostInOneSecond(times), 60u);
  for (size_t i = 1; i < times.size(); ++i) {
    ASSERT_GE(times[i] - times[i - 1], kShortestPeriod) << "retrace " << i;
  }
}

}  // namespace
}  // namespace platform
