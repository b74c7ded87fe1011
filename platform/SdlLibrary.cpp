#include "SdlLibrary.h"

#include <dlfcn.h>
#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "ModulePath.h"

namespace platform {

std::string SdlLibrary::ModuleFor(const std::string& program) {
  return ModulePath::For(program, SDL_INSTALLED_MODULE, SDL_BUILD_MODULE);
}

bool SdlLibrary::Fill(void** begin, void** end, std::string& error) {
  const std::string module = ModuleFor(ModulePath::ProgramFile());
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    error = dlerror();
    return false;
  }
  auto entry = reinterpret_cast<Entry>(dlsym(handle, kEntry));
  size_t count = 0;
  void* const* functions = entry ? entry(&count) : nullptr;
  if (!functions || count != static_cast<size_t>(end - begin)) {
    error = module + " is not this build's SDL module";
    dlclose(handle);
    return false;
  }
  for (size_t i = 0; i < count; ++i) begin[i] = functions[i];
  return true;
}

}  // namespace platform

// Called by the first SDL call of the run from whichever thread makes it;
// a second thread's first call waits for the same load. The slots are
// written before any caller goes on through them.
extern "C" __attribute__((visibility("hidden"))) void NumoraSdlFirstUse(
    void** begin, void** end) {
  static std::once_flag once;
  std::call_once(once, [begin, end] {
    std::string error;
    if (platform::SdlLibrary::Fill(begin, end, error)) return;
    std::fprintf(stderr, "%s: SDL cannot be loaded: %s\n",
                 program_invocation_short_name, error.c_str());
    std::fflush(stderr);
    // Other threads (the picture decoders) may be running: nothing of the
    // run is left to tidy.
    std::_Exit(1);
  });
}
