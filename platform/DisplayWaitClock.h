// The window's retrace clock: the wait for the next retrace watches the
// display connection (X11's socket), so that the frame after a quiet wait
// can leave SDL's event pump alone. Asking SDL for events costs an idle
// window more than the rest of its frame (Xlib's flush, a poll and two
// reads on the socket, and SDL's own bookkeeping, every frame).
//
// It only says whether anything came in on the connection while it waited;
// whoever pumps decides what else calls for a pump (SDL's own reads on the
// connection, devices SDL polls). Without a connection it can watch (no
// X11, as on Wayland or Windows) it is a plain sleep and every wait counts
// as not quiet. It deliberately knows nothing of what the events are.
#pragma once

#include "FramePacer.h"

namespace platform {

class DisplayWaitClock : public PacerClock {
 public:
  // The connection to watch from now on; -1 for none.
  void Watch(int connection) { fd = connection; }

  int64_t Now() override { return steady.Now(); }
  void SleepUntil(int64_t moment) override;

  // Whether the latest wait watched the connection and nothing came in on
  // it; false once asked, until the next quiet wait.
  bool TakeQuiet();

 private:
  SteadyPacerClock steady;
  int fd = -1;
  bool quiet = false;
};

}  // namespace platform
