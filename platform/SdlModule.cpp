// The module that links SDL where SDL is loaded on first use: its one
// entry hands the program every SDL function it calls, in the order of
// SdlFunctions.inc. It deliberately holds no code of its own, so that the
// program and SDL behave exactly as when SDL is linked.

#include <SDL.h>
#include <SDL_syswm.h>

#include <type_traits>

#include "SdlLibrary.h"

namespace {

#define NUMORA_SDL_FUNCTION(name) reinterpret_cast<void*>(&name),
void* const kFunctions[] = {
#include "SdlFunctions.inc"
};
#undef NUMORA_SDL_FUNCTION

}  // namespace

extern "C" __attribute__((visibility("default"))) void* const*
NumoraSdlModuleFunctions(size_t* count) {
  *count = sizeof kFunctions / sizeof kFunctions[0];
  return kFunctions;
}

static_assert(std::is_same_v<decltype(&NumoraSdlModuleFunctions),
                             platform::SdlLibrary::Entry>,
              "the program looks the entry up as SdlLibrary::Entry");
