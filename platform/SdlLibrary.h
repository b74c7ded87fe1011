// Loads SDL where it is loaded on first use (NUMORA_LAZY_LOADING, x86-64
// Linux): a headless run calls no SDL function, so it maps neither SDL nor
// the display servers, sound servers and system libraries Debian's SDL
// links. The first SDL call of a run (a window, a sound device, a draw the
// kit leaves to SDL) goes through the program's entry for it
// (SdlFirstUse.S) to the loader here, which opens the module that links
// SDL (`sdl.so`, found by ModulePath) and takes its table of functions.
//
// It deliberately does not unload SDL, and a run whose first SDL call
// cannot be served ends there with status 1 and the reason, since no SDL
// call has a way to fail that its caller would understand.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class SdlLibrary {
 public:
  // The module's one entry, looked up by kEntry: the functions in the order
  // of SdlFunctions.inc, and how many there are.
  using Entry = void* const* (*)(size_t* count);
  static constexpr const char* kEntry = "NumoraSdlModuleFunctions";

  // Where the module is looked for, for a program whose file is program.
  static std::string ModuleFor(const std::string& program);

  // Fills the program's slots [begin, end) with the module's functions;
  // false with the reason in error.
  static bool Fill(void** begin, void** end, std::string& error);
};

}  // namespace platform
