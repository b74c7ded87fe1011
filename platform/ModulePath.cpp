#include "ModulePath.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace platform {

namespace {

// The path without its "..", or empty when nothing is there.
std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? resolved : "";
}

}  // namespace

std::string ModulePath::ProgramFile() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof path) return "";
  return std::string(path, static_cast<size_t>(length));
}

// A program of the build tree may have been installed into a prefix under
// it: the installed module then still comes first.
std::string ModulePath::For(const std::string& program,
                            const std::string& installed,
                            const std::string& built) {
  const std::string beside =
      program.substr(0, program.rfind('/') + 1) + installed;
  const std::string found = Resolved(beside);
  if (!found.empty()) return found;
  const std::string tree = NUMORA_BUILD_TREE "/";
  if (program.compare(0, tree.size(), tree) == 0) return built;
  return beside;
}

}  // namespace platform
