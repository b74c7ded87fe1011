/* Records what a part of the screen shows, frame by frame: reads the area
 * about every millisecond and writes each picture that differs from the one
 * before as PREFIX_N.ppm (N from 0), so that a picture shown for a single
 * frame is caught too, until it has written COUNT of them or 30 s passed
 * (a loaded machine may take long to show the change). Prints how many it
 * wrote.
 *
 * Usage: FrameGrab X Y WIDTH HEIGHT COUNT PREFIX
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double Milliseconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc != 7) {
    fprintf(stderr, "usage: %s X Y WIDTH HEIGHT COUNT PREFIX\n", argv[0]);
    return 2;
  }
  int x = atoi(argv[1]), y = atoi(argv[2]), w = atoi(argv[3]),
      h = atoi(argv[4]);
  int count = atoi(argv[5]);
  Display* display = XOpenDisplay(NULL);
  if (!display || w <= 0 || h <= 0) {
    fprintf(stderr, "FrameGrab: cannot open the display\n");
    return 1;
  }
  size_t bytes = (size_t)w * h * 3;
  unsigned char* last = calloc(bytes, 1);
  unsigned char* now = malloc(bytes);
  int written = 0;
  double start = Milliseconds();
  while (written < count && Milliseconds() - start < 30e3) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, w, h,
                              AllPlanes, ZPixmap);
    if (!image) return 1;
    for (int row = 0; row < h; ++row) {
      for (int column = 0; column < w; ++column) {
        unsigned long pixel = XGetPixel(image, column, row);
        unsigned char* to = now + ((size_t)row * w + column) * 3;
        to[0] = (pixel >> 16) & 0xff;
        to[1] = (pixel >> 8) & 0xff;
        to[2] = pixel & 0xff;
      }
    }
    XDestroyImage(image);
    if (written > 0 && memcmp(now, last, bytes) == 0) continue;
    char name[4096];
    snprintf(name, sizeof name, "%s_%d.ppm", argv[6], written++);
    FILE* file = fopen(name, "wb");
    if (!file) return 1;
    fprintf(file, "P6 %d %d 255\n", w, h);
    fwrite(now, 1, bytes, file);
    fclose(file);
    memcpy(last, now, bytes);
  }
  printf("%d\n", written);
  return 0;
}
