// The layer's messages on standard error. Each line starts with the name
// of the program the layer runs, which the shell gives before it chooses a
// face, so that the layer itself names no program; until then the lines
// start with "console". It deliberately decides nothing about what is said
// or when: the caller does.
#pragma once

#include <string>

namespace platform {

class Diagnostics {
 public:
  static void SetProgramName(std::string name);
  static const std::string& ProgramName();

  // One line: the program's name, a colon, then the printf-style text.
  static void Say(const char* format, ...)
      __attribute__((format(printf, 1, 2)));
};

}  // namespace platform
