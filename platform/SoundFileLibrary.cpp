#include "SoundFileLibrary.h"

#if SOUND_FILE_ON_FIRST_USE
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#endif

namespace platform {

#if SOUND_FILE_ON_FIRST_USE
namespace {

std::string ProgramFile() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof path) return "";
  return std::string(path, static_cast<size_t>(length));
}

// The path without its "..", or empty when nothing is there.
std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? resolved : "";
}

const SoundFileApi* OpenModule(std::string& error) {
  const std::string module = SoundFileLibrary::ModuleFor(ProgramFile());
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    error = dlerror();
    return nullptr;
  }
  using Entry = const SoundFileApi* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(handle, "SoundFileModuleApi"));
  const SoundFileApi* api = entry ? entry() : nullptr;
  if (!api || api->size != sizeof(SoundFileApi)) {
    error = module + " is not this build's sound file module";
    dlclose(handle);
    return nullptr;
  }
  return api;
}

}  // namespace

// Tried once: a module missing at the first file is missing for the run.
const SoundFileApi* SoundFileLibrary::Load(std::string& error) {
  static std::string failure;
  static const SoundFileApi* const api = OpenModule(failure);
  if (!api) error = failure;
  return api;
}

// A program of the build tree may have been installed into a prefix under
// it: the installed module then still comes first.
std::string SoundFileLibrary::ModuleFor(const std::string& program) {
  const std::string installed =
      program.substr(0, program.rfind('/') + 1) + SOUND_FILE_INSTALLED_MODULE;
  const std::string found = Resolved(installed);
  if (!found.empty()) return found;
  const std::string tree = SOUND_FILE_BUILD_TREE "/";
  if (program.compare(0, tree.size(), tree) == 0)
    return SOUND_FILE_BUILD_MODULE;
  return installed;
}

#else

const SoundFileApi* SoundFileLibrary::Load(std::string&) {
  return SoundFileModuleApi();
}

std::string SoundFileLibrary::ModuleFor(const std::string&) { return ""; }

#endif

}  // namespace platform
