/*
 * Input gathers in two masks, which Scan turns into the state callers read.
 */
#include "ControllerState.h"

namespace platform {

void ControllerState::Press(u32 mask) {
  // Must run before physical changes, so that repeated presses of a held button add nothing.
  sinceLastScan |= mask & ~physical;
  physical |= mask;
}

void ControllerState::Release(u32 mask) { physical &= ~mask; }

void ControllerState::Tap(u32 mask) { sinceLastScan |= mask; }

void ControllerState::ReleaseAll() {
  physical = 0;
  sinceLastScan = 0;
  down = 0;
  held = 0;
}

void ControllerState::Scan() {
  down = sinceLastScan;
  held = physical | sinceLastScan;
  sinceLastScan = 0;
}

}  // namespace platform
