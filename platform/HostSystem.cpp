#include "HostSystem.h"

#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32

bool HostSystem::DescriptorOpen(int fd) { return _get_osfhandle(fd) != -1; }

// Windows' C library keeps no access mode a program can ask for; an open
// standard input is taken as readable, and a read that fails is seen then.
bool HostSystem::DescriptorReadable(int fd) { return DescriptorOpen(fd); }

const char* HostSystem::NullDevice() { return "NUL"; }

int HostSystem::CreateForWriting(const std::string& path) {
  return _open(path.c_str(),
               _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
               _S_IREAD | _S_IWRITE);
}

void HostSystem::UseBinaryStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (DescriptorOpen(fd)) _setmode(fd, _O_BINARY);
  }
}

#else

bool HostSystem::DescriptorOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

bool HostSystem::DescriptorReadable(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags != -1 && (flags & O_ACCMODE) != O_WRONLY;
}

const char* HostSystem::NullDevice() { return "/dev/null"; }

// Opening a FIFO for writing waits, without a word, for as long as no
// reader comes; without blocking it fails at once instead (ENXIO). Writes
// block as usual afterwards.
int HostSystem::CreateForWriting(const std::string& path) {
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK,
           0666);
  if (fd < 0) return -1;
  const int flags = fcntl(fd, F_GETFL);
  if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

void HostSystem::UseBinaryStandardStreams() {}

#endif

}  // namespace platform
