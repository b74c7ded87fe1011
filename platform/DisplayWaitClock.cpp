#include "DisplayWaitClock.h"

#ifndef _WIN32
#include <poll.h>
#endif

#include <ctime>

namespace platform {

#ifdef _WIN32
// Windows has no socket to watch: SDL's messages come through its queue.
void DisplayWaitClock::SleepUntil(int64_t moment) {
  quiet = false;
  steady.SleepUntil(moment);
}
#else
// Once something came in, the rest of the wait is a plain sleep: the
// socket stays readable until SDL reads it, after the retrace, and the
// events wait there until then, as they would during a sleep.
void DisplayWaitClock::SleepUntil(int64_t moment) {
  quiet = false;
  if (fd < 0) {
    steady.SleepUntil(moment);
    return;
  }
  int64_t left = moment - Now();
  if (left <= 0) return;
  pollfd watched{fd, POLLIN, 0};
  timespec timeout{static_cast<time_t>(left / FramePacer::kSecond),
                   static_cast<long>(left % FramePacer::kSecond)};
  int ready = ppoll(&watched, 1, &timeout, nullptr);
  if (ready == 0) {
    quiet = true;
    return;
  }
  steady.SleepUntil(moment);
}
#endif

bool DisplayWaitClock::TakeQuiet() {
  bool was = quiet;
  quiet = false;
  return was;
}

}  // namespace platform
