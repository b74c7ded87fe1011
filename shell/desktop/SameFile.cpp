/*
 * Finds out whether two of a run's files are the same one. SameFile::Of lists the files from the
 * parsed command line, the local Of reduces each to an Identity, and FirstClash compares the
 * identities in pairs and words the refusal. What cannot be identified gets kNone, which matches
 * nothing and so never causes a refusal.
 */
#include "SameFile.h"

#include <limits.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>

#include "QuotedInput.h"

namespace desktop {
namespace {

// What a path is: a file (device and inode), the path a file not made yet
// will have, or nothing to compare (a device, or a place that cannot be
// resolved, which the face refuses on its own).
struct Identity {
  enum Kind { kNone, kFile, kFuture } kind = kNone;
  dev_t device = 0;
  ino_t inode = 0;
  std::string path;
};

#ifndef _WIN32

Identity OfStat(const struct stat& info) {
  Identity identity;
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return identity;
  identity.kind = Identity::kFile;
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  return identity;
}

// The path a/b gives a, /b gives / and a bare b gives the current folder.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A missing file's path as it will be made: dangling symbolic links
// followed (as open() follows them to create their target), the folder
// resolved.
Identity OfMissing(std::string path) {
  Identity identity;
  // The bound keeps the walk finite should links lead in a circle.
  for (int links = 0; links < 40; ++links) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    char target[PATH_MAX];
    // readlink writes no terminating zero, hence the byte kept free for it.
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length < 0) return identity;
    target[length] = '\0';
    // A relative target counts from the link's own folder: /a/l pointing to b.txt leads to
    // /a/b.txt.
    path = target[0] == '/' ? std::string(target)
                            : FolderOf(path) + "/" + std::string(target);
  }
  // Only the folder is resolved, because realpath fails on a file that does not exist. It
  // allocates its result, which is freed below.
  char* folder = realpath(FolderOf(path).c_str(), nullptr);
  if (!folder) return identity;
  const size_t slash = path.rfind('/');
  identity.kind = Identity::kFuture;
  identity.path = std::string(folder) + "/" +
                  (slash == std::string::npos ? path : path.substr(slash + 1));
  std::free(folder);
  return identity;
}

#endif

#ifdef _WIN32

// Windows' stat() numbers no inodes: a file is known by its full path
// there, letters folded, links not seen through.
Identity Of(const SameFile::Named& file) {
  Identity identity;
  struct stat info;
  if (file.path == "-") return identity;
  if (stat(file.path.c_str(), &info) == 0 && (info.st_mode & _S_IFCHR))
    return identity;
  char full[_MAX_PATH];
  if (!_fullpath(full, file.path.c_str(), sizeof full)) return identity;
  // Here kFuture also stands for files that exist, so that Same compares them by path.
  identity.kind = Identity::kFuture;
  for (char* c = full; *c; ++c) {
    if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
  }
  identity.path = full;
  return identity;
}

#else

Identity Of(const SameFile::Named& file) {
  struct stat info;
  if (file.path == "-") {
    // Standard output redirected to a file yields that file's identity, so it clashes with an
    // option naming the same file.
    const int stream = file.output ? STDOUT_FILENO : STDIN_FILENO;
    return fstat(stream, &info) == 0 ? OfStat(info) : Identity{};
  }
  if (stat(file.path.c_str(), &info) == 0) return OfStat(info);
  // Only a missing file is worked out by path; after any other failure, such as a folder that may
  // not be searched, there is nothing to compare.
  return errno == ENOENT ? OfMissing(file.path) : Identity{};
}

#endif

bool Same(const Identity& a, const Identity& b) {
  // kNone is ruled out first, or two unidentified files would compare equal by their empty paths.
  if (a.kind == Identity::kNone || a.kind != b.kind) return false;
  if (a.kind == Identity::kFile)
    return a.device == b.device && a.inode == b.inode;
  return a.path == b.path;
}

}  // namespace

std::vector<SameFile::Named> SameFile::Of(const CommandLine& command) {
  const platform::HeadlessOptions& options = command.Options();
  std::vector<Named> files;
  if (!options.scriptPath.empty())
    files.push_back({"--script", options.scriptPath, false});
  if (!command.RecordPath().empty())
    files.push_back({"--record", command.RecordPath(), true});
  if (!options.tracePath.empty())
    files.push_back({"--trace", options.tracePath, true});
  if (!options.audioOutPath.empty())
    files.push_back({"--audio-out", options.audioOutPath, true});
  for (const platform::HeadlessOptions::Shot& shot : options.screenshots)
    files.push_back({"--screenshot", shot.path, true, shot.frame});
  if (command.PrintDisplay()) files.push_back({"--print-display", "-", true});
  return files;
}

std::string SameFile::FirstClash(const std::vector<Named>& files) {
  std::vector<Identity> identities;
  for (const Named& file : files) identities.push_back(desktop::Of(file));
  for (size_t later = 1; later < files.size(); ++later) {
    // An input is skipped only as the later of a pair. Of lists the script first, so each output
    // is still compared with it.
    if (!files[later].output) continue;
    for (size_t earlier = 0; earlier < later; ++earlier) {
      if (!Same(identities[earlier], identities[later])) continue;
      // Files other than screenshots carry -1, which the first test keeps from counting as a
      // shared frame. Two shots of frame 60 may share a path; shots of frames 60 and 61 may not.
      if (files[later].frame >= 0 &&
          files[later].frame == files[earlier].frame) {
        continue;
      }
      // A real path tells the user more than "-", so the earlier file's is shown when the later
      // one is a standard stream.
      const std::string& path =
          files[later].path == "-" ? files[earlier].path : files[later].path;
      return files[later].option + " and " + files[earlier].option +
             " name the same file (" + platform::QuotedInput::Escaped(path) +
             ")";
    }
  }
  return "";
}

}  // namespace desktop
