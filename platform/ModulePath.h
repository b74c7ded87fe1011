// Where a module that the program loads on first use is looked for: the
// place the install rules put it, relative to the program's own file (so
// that any prefix and an unpacked package work too), or, for a program of
// the build tree, the module the build made. It deliberately never looks
// in the current folder or anywhere the environment names, and loads
// nothing itself.
#pragma once

#include <string>

namespace platform {

class ModulePath {
 public:
  // The running program's own file; empty when the system will not say.
  static std::string ProgramFile();

  // For a program whose file is program: installed (a path relative to the
  // program's folder) where it is there, else built for a program under the
  // build tree, else installed, so that a failure names where it should be.
  static std::string For(const std::string& program,
                         const std::string& installed,
                         const std::string& built);
};

}  // namespace platform
