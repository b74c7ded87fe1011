/* Prints the CPU time of each given process, all its threads together,
 * those that have ended included, in nanoseconds, one line each, for
 * measure.sh: the clock ticks of /proc/PID/stat are a tenth of a per cent
 * of a 10 s span, too coarse beside an aim of 0.3%, and summing the live
 * threads' scheduler counts loses a thread that ends within the span. It
 * deliberately reads nothing but the processes' POSIX CPU clocks. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: cpu_time PID...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    clockid_t clock;
    struct timespec used;
    if (clock_getcpuclockid((pid_t)atol(argv[i]), &clock) != 0 ||
        clock_gettime(clock, &used) != 0) {
      fprintf(stderr, "cpu_time: no process %s\n", argv[i]);
      return 1;
    }
    printf("%lld\n", (long long)used.tv_sec * 1000000000LL + used.tv_nsec);
  }
  return 0;
}
