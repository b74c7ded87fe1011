#include "KelFrameRate.h"

#include "Console.h"

namespace {

constexpr float TICKS_PER_SECOND = static_cast<float>(TB_TICKS_PER_SECOND);

int64_t Now() { return static_cast<int64_t>(gettime()); }

}  // namespace

void KelFrameRate::Init(float tfps) {
  targetfps = tfps;
  llLastCurrentTicks = Now();
  fFrameTimeDelta = 0.0f;
  fMinFPS = 999.0f;
}

void KelFrameRate::SetSpeedFactor() {
  llCurrentTicks = Now();
  const float fElapsed =
      static_cast<float>(llCurrentTicks - llLastCurrentTicks);
  // Ticks per period first, so that whole periods divide out exactly.
  const float fTicksPerPeriod = TICKS_PER_SECOND / targetfps;
  fspeedfactor = fElapsed / fTicksPerPeriod;
  // A clock that stood still or went back must not stop or reverse motion.
  if (fspeedfactor <= 0.0f) fspeedfactor = 1.0f;
  fps = targetfps / fspeedfactor;
  fFrameTimeDelta = fElapsed / TICKS_PER_SECOND;
  llLastCurrentTicks = llCurrentTicks;
  if (fps < fMinFPS) fMinFPS = fps;
}

void KelFrameRate::MeasPreFlush() { llFlushLastTicks = Now(); }

void KelFrameRate::MeasPostFlush() {
  llFlushLastTicks = Now() - llFlushLastTicks;
}
