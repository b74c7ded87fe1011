/* The least a program that wakes 60 times a second can cost: an X window
 * whose loop only waits on its X connection until each next 60th of a
 * second on a fixed grid and takes what came in, as the window face's
 * retrace does, and draws nothing. measure.sh runs it beside Numora, so
 * the machine's own cost of those wake-ups is a figure of the same run
 * (it varies several times over between machines and between hours of
 * one virtual machine). It deliberately does no other work at all. */
#define _GNU_SOURCE /* ppoll */
#include <X11/Xlib.h>
#include <poll.h>
#include <time.h>

#define PERIOD_NS 16666667L

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                      640, 480, 0, 0, 0);
  XStoreName(display, window, "Sleeper");
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  XFlush(display);
  struct timespec next;
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (;;) {
    next.tv_nsec += PERIOD_NS;
    if (next.tv_nsec >= 1000000000L) {
      next.tv_nsec -= 1000000000L;
      ++next.tv_sec;
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long left = (long long)(next.tv_sec - now.tv_sec) * 1000000000LL +
                     (next.tv_nsec - now.tv_nsec);
    if (left > 0) {
      struct pollfd watched = {ConnectionNumber(display), POLLIN, 0};
      struct timespec timeout = {(time_t)(left / 1000000000LL),
                                 (long)(left % 1000000000LL)};
      if (ppoll(&watched, 1, &timeout, NULL) > 0) {
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL);
      }
    }
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
    }
  }
}
