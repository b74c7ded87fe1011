// A fresh folder of its own for one test's files, made under $TMPDIR (or
// /tmp), so that two runs at once (a sanitizer build beside the plain one, or
// parallel tests) never write over each other's files.
//
// The folder and all it holds go when the test passed; after a failure they
// stay, and their place is printed, for a look at what went wrong. It
// deliberately does not clean up stale folders of earlier runs.
#pragma once

#include <string>

class TempFolder {
 public:
  // Makes the folder; its name starts with the current test's name. A
  // folder that cannot be made fails the test.
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path; }
  // The path of a file called name inside the folder.
  std::string File(const std::string& name) const { return path + "/" + name; }

 private:
  std::string path;
};
