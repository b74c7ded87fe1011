/*
 * Hands out the table of sound file functions, from a module opened at the first Load or, in the
 * other build, from the library linked in.
 */
#include "SoundFileLibrary.h"

#if SOUND_FILE_ON_FIRST_USE
#include <dlfcn.h>

#include "ModulePath.h"
#endif

namespace platform {

#if SOUND_FILE_ON_FIRST_USE
namespace {

const SoundFileApi* OpenModule(std::string& error) {
  const std::string module =
      SoundFileLibrary::ModuleFor(ModulePath::ProgramFile());
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    error = dlerror();
    return nullptr;
  }
  using Entry = const SoundFileApi* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(handle, "SoundFileModuleApi"));
  const SoundFileApi* api = entry ? entry() : nullptr;
  // Size is compared before any function pointer is called, since a table of another layout would
  // send calls to the wrong entries.
  if (!api || api->size != sizeof(SoundFileApi)) {
    error = module + " is not this build's sound file module";
    dlclose(handle);
    return nullptr;
  }
  // The handle stays open on success, as the table lies in the module.
  return api;
}

}  // namespace

// Tried once: a module missing at the first file is missing for the run.
const SoundFileApi* SoundFileLibrary::Load(std::string& error) {
  static std::string failure;
  // Initialising this static runs OpenModule once, even when several threads call; failure comes
  // first because it is filled here, and later calls copy the same reason.
  static const SoundFileApi* const api = OpenModule(failure);
  if (!api) error = failure;
  return api;
}

std::string SoundFileLibrary::ModuleFor(const std::string& program) {
  return ModulePath::For(program, SOUND_FILE_INSTALLED_MODULE,
                         SOUND_FILE_BUILD_MODULE);
}

#else

const SoundFileApi* SoundFileLibrary::Load(std::string&) {
  return SoundFileModuleApi();
}

std::string SoundFileLibrary::ModuleFor(const std::string&) { return ""; }

#endif

}  // namespace platform
