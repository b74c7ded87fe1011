// The few services of the operating system the program runs on that differ
// between POSIX systems and Windows: whether a standard stream is open, the
// null device, creating an output file, and keeping standard output's bytes
// as written. Each difference is one function here, so the rest of the
// layer and the shell are written once for every system.
//
// It deliberately wraps nothing that both systems' C libraries do alike,
// and nothing of SDL or of the console.
#pragma once

#include <string>

namespace platform {

class HostSystem {
 public:
  // Whether descriptor fd refers to an open file.
  static bool DescriptorOpen(int fd);

  // Whether descriptor fd is open and may be read (not write-only).
  static bool DescriptorReadable(int fd);

  // The name of the file that swallows what is written and reads as empty.
  static const char* NullDevice();

  // Creates or truncates path for writing and returns its descriptor, or
  // -1 with errno set. The descriptor is not inherited by child processes
  // and writes its bytes unchanged. A FIFO that no process reads is not
  // waited on: that fails at once, with ENXIO.
  static int CreateForWriting(const std::string& path);

  // Standard input, output and error pass their bytes unchanged: Windows'
  // C library would otherwise turn each "\n" written into "\r\n".
  static void UseBinaryStandardStreams();
};

}  // namespace platform
