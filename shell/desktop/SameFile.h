// Whether two of the files a run names are one file, checked before
// anything starts: an output over the script would empty it before it is
// read, two outputs in one file would write over each other.
//
// Files that exist are compared by device and inode, so that ./s.txt, a
// symbolic link and a hard link are all caught; files not made yet by the
// path they will have, their folder's symbolic links resolved. Devices
// (/dev/null, /dev/full, a terminal) take any number of writers and are
// never a clash. It deliberately opens and creates nothing: whether a file
// can be made is the face's question.
#pragma once

#include <string>
#include <vector>

#include "CommandLine.h"

namespace desktop {

class SameFile {
 public:
  // A file the run reads or writes, and the option that names it.
  struct Named {
    std::string option;
    std::string path;  // "-": the standard stream of that option
    bool output;
    long frame = -1;  // a screenshot's
  };

  // The files command names: the script, the recording and every headless
  // output, and standard output when the display lines go there.
  static std::vector<Named> Of(const CommandLine& command);

  // The first output that is the script or another output, as "A and B
  // name the same file (PATH)"; empty when there is none. Screenshots of
  // one frame are one picture, and may share a file.
  static std::string FirstClash(const std::vector<Named>& files);
};

}  // namespace desktop
