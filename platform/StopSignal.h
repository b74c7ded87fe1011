// The requests to stop that a run gets from outside: SIGINT (Ctrl+C in a
// terminal), SIGTERM (kill, a session ending) and, where the system has it,
// SIGHUP (the terminal closed). A caught request only sets a flag; the
// frame cycle polls it at every retrace, so that a run asked to stop ends
// between two frames through the same exit as any other end, with its outputs
// finished. A second request, while the first is honoured, ends the process
// at once by the signal's default action. A signal that was ignored when the
// run started (nohup) stays ignored.
//
// It deliberately decides no exit status (the handler the shell gives does)
// and touches no other signal: what a closed pipe does is the shell's choice.
#pragma once

namespace platform {

class StopSignal {
 public:
  // Called on the main thread by Poll, outside the signal's context, with
  // the number of the signal caught; it is expected to end the process.
  using Handler = void (*)(int signal);

  // Catches the stop requests from now on; called once by the shell just
  // before the program starts (after SDL has set up, whose own handlers,
  // which would make a quit event of them, this replaces).
  static void Catch(Handler handler);

  // Runs the handler when a request was caught since Catch; called by the
  // frame cycle at every retrace.
  static void Poll();
};

}  // namespace platform
