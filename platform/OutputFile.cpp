/*
 * Opens, writes and replaces files through raw descriptors, with errno carrying the reason for a
 * failure. Replace asks IsFileOrAbsent which route to take: a temporary file renamed over the
 * target, or a direct write through Open. Both routes end in WriteAndClose, which relies on
 * WriteAll to get every byte out.
 */
#include "OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "HostSystem.h"

namespace platform {
namespace {

#if !defined(_WIN32)
// Whether path is a file or nothing yet, and the permissions its
// replacement gets: the file's own, or what open() with 0666 would give
// (mkstemp makes files only their owner may read).
bool IsFileOrAbsent(const std::string& path, mode_t& mode) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) {
    mode = info.st_mode & 07777;
    return S_ISREG(info.st_mode);
  }
  const bool absent = errno == ENOENT;
  // umask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666 &
  // ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  mode = 0666 & ~mask;
  return absent;
}
#endif

bool WriteAndClose(int descriptor, const std::vector<u8>& bytes, bool sync) {
  bool written = OutputFile::WriteAll(descriptor, bytes.data(), bytes.size());
#if !defined(_WIN32)
  if (written && sync) written = fsync(descriptor) == 0;
#else
  (void)sync;
#endif
  // close may overwrite errno, so the error of a failed write or fsync is kept for the caller.
  const int saved = errno;
  const bool closed = close(descriptor) == 0;
  if (!written) errno = saved;
  return written && closed;
}

}  // namespace

int OutputFile::Open(const std::string& path, std::string& error) {
  const int descriptor = HostSystem::CreateForWriting(path);
  if (descriptor < 0)
    error = errno == ENXIO ? "no program reads the FIFO" : std::strerror(errno);
  return descriptor;
}

bool OutputFile::Seekable(int descriptor) {
  return lseek(descriptor, 0, SEEK_CUR) != static_cast<off_t>(-1);
}

bool OutputFile::WriteAll(int descriptor, const void* data, size_t size) {
  const char* from = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(descriptor, from, size);
    if (written < 0) {
      // A signal arrived before any byte was taken, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    from += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool OutputFile::Replace(const std::string& path,
                         const std::vector<u8>& bytes) {
#if !defined(_WIN32)
  mode_t mode = 0;
  if (IsFileOrAbsent(path, mode)) {
    // Beside the target, so that the rename stays within one file system.
    std::string temporary = path + ".XXXXXX";
    // mkstemp fills in the XXXXXX in place, so temporary then holds the real name that rename and
    // unlink need.
    const int descriptor = mkstemp(&temporary[0]);
    if (descriptor < 0) return false;
    fchmod(descriptor, mode);
    if (WriteAndClose(descriptor, bytes, true) &&
        rename(temporary.c_str(), path.c_str()) == 0) {
      return true;
    }
    const int saved = errno;
    unlink(temporary.c_str());
    errno = saved;
    return false;
  }
#endif
  // Reached for devices and FIFOs, or when stat failed for a reason other than absence. No sync is
  // asked for, since fsync fails on a FIFO.
  std::string error;
  const int descriptor = Open(path, error);
  return descriptor >= 0 && WriteAndClose(descriptor, bytes, false);
}

}  // namespace platform
