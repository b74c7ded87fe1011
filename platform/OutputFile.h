// How the headless outputs and the recording reach their files: opened
// without ever blocking on a FIFO that nobody reads, written whole, and a
// file written in one piece (a screenshot) replaced only once its new
// bytes are all on disk.
//
// So a run killed at any moment leaves whole lines behind and never an
// emptied picture where a good one was. It deliberately knows nothing of
// what the bytes are, and buffers nothing: each write is one system call
// wherever the system takes the bytes at once.
#pragma once

#include <string>
#include <vector>

#include "Console.h"

namespace platform {

class OutputFile {
 public:
  // Creates or empties path for writing and returns its descriptor, which
  // blocks on writes as usual; -1 with the reason in error. A FIFO is
  // opened only when a reader holds it open already.
  static int Open(const std::string& path, std::string& error);

  // Whether an open descriptor can be sought in (a file, not a pipe, a FIFO
  // or a socket).
  static bool Seekable(int descriptor);

  // Writes all of data, however many calls the system wants; false (errno
  // set) when a write failed.
  static bool WriteAll(int descriptor, const void* data, size_t size);

  // Writes bytes as the whole content of path. A file (or a path where
  // none is yet) gets them through a new file beside it, flushed to disk
  // and renamed over it; anything else (a device, a FIFO) is written in
  // place. False (errno set) on failure, and the old file is left as it
  // was.
  static bool Replace(const std::string& path, const std::vector<u8>& bytes);
};

}  // namespace platform
