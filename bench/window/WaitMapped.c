/* Waits until a top-level window of the given name is mapped on the X
 * display and prints when (realtime clock, seconds), for measure.sh's
 * launch-to-window figure. It prints "ready" first, once it is listening,
 * so that the program can be launched after that. It deliberately
 * looks at nothing but map events of the root window's children. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: wait_mapped WINDOW_NAME\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  printf("ready\n");
  fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify) continue;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    char* name = NULL;
    int named = XFetchName(display, event.xmap.window, &name) && name &&
                strcmp(name, argv[1]) == 0;
    if (name) XFree(name);
    if (named) {
      printf("%ld.%09ld\n", (long)now.tv_sec, now.tv_nsec);
      return 0;
    }
  }
}
