/* A sound server that has stopped answering, as a stuck PulseAudio or
 * PipeWire can: it listens on a Unix socket, takes every connection and
 * never reads or writes a byte. Each connection taken adds a line to the
 * log, so that a test knows the program did reach it.
 *
 * Usage: silent_sound_server SOCKET LOG
 * Runs until killed. */
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fputs("usage: silent_sound_server SOCKET LOG\n", stderr);
    return 2;
  }
  struct sockaddr_un address;
  memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (strlen(argv[1]) >= sizeof address.sun_path) {
    fputs("silent_sound_server: socket path too long\n", stderr);
    return 2;
  }
  strcpy(address.sun_path, argv[1]);
  unlink(argv[1]);
  int server = socket(AF_UNIX, SOCK_STREAM, 0);
  if (server < 0 ||
      bind(server, (struct sockaddr*)&address, sizeof address) != 0 ||
      listen(server, 16) != 0) {
    perror("silent_sound_server");
    return 1;
  }
  for (;;) {
    /* Held open, never closed: a closed connection would be an answer. */
    int connection = accept(server, NULL, NULL);
    if (connection < 0) continue;
    FILE* log = fopen(argv[2], "a");
    if (log) {
      fputs("accepted\n", log);
      fclose(log);
    }
  }
}
