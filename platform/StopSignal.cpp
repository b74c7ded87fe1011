#include "StopSignal.h"

#include <csignal>

#if !defined(_WIN32)
#include <signal.h>
#endif

namespace platform {
namespace {

// SIGHUP and sigaction are POSIX's; Windows has SIGINT and SIGTERM only,
// and its signal() resets the handler by itself.
constexpr int kStopSignals[] = {
    SIGINT,
    SIGTERM,
#ifdef SIGHUP
    SIGHUP,
#endif
};

volatile std::sig_atomic_t caught = 0;
StopSignal::Handler handler = nullptr;

#if defined(_WIN32)

bool Ignored(int signal) {
  void (*previous)(int) = std::signal(signal, SIG_DFL);
  std::signal(signal, previous);
  return previous == SIG_IGN;
}

void SetAction(int signal, void (*action)(int)) { std::signal(signal, action); }

#else

bool Ignored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 &&
         current.sa_handler == SIG_IGN;
}

// Restarting system calls: a write the signal interrupts is not a lost
// write.
void SetAction(int signal, void (*action)(int)) {
  struct sigaction wanted {};
  wanted.sa_handler = action;
  sigemptyset(&wanted.sa_mask);
  wanted.sa_flags = SA_RESTART;
  sigaction(signal, &wanted, nullptr);
}

#endif

// Only async-signal-safe calls: the number is kept and the defaults come
// back, so that the next request of any kind ends the process at once.
extern "C" void NoteStopRequest(int signal) {
  caught = signal;
  for (int stop : kStopSignals) SetAction(stop, SIG_DFL);
}

}  // namespace

void StopSignal::Catch(Handler newHandler) {
  handler = newHandler;
  for (int stop : kStopSignals) {
    if (!Ignored(stop)) SetAction(stop, NoteStopRequest);
  }
}

void StopSignal::Poll() {
  const int signal = caught;
  if (signal == 0 || !handler) return;
  Handler once = handler;
  handler = nullptr;
  once(signal);
}

}  // namespace platform
