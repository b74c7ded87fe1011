/*
 * Joins the temporary directory, the running test's name and a unique ending into a path, and
 * makes that folder on construction. Base and MakeFolder have a Windows form and a POSIX form; the
 * rest is shared. An empty path marks a folder that could not be made, and the destructor then
 * leaves at once.
 */
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#ifdef _WIN32
#include <process.h>
#endif

namespace {

#ifdef _WIN32
std::string Base() {
  std::string base = std::filesystem::temp_directory_path().generic_string();
  if (base.back() == '/') base.pop_back();
  return base;
}

// Windows has no mkdtemp: the name ends in the process and a count, tried
// until a folder of that name could be made.
std::string MakeFolder(const std::string& start) {
  for (unsigned count = 0; count < 1000; ++count) {
    const std::string name =
        start + std::to_string(_getpid()) + "_" + std::to_string(count);
    std::error_code error;
    if (std::filesystem::create_directory(name, error)) return name;
  }
  return "";
}
#else
std::string Base() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp ? tmp : "/tmp";
  // The constructor adds its own slash. A TMPDIR of "/" becomes empty here, so the folder still
  // lands in the root.
  if (base.back() == '/') base.pop_back();
  return base;
}

std::string MakeFolder(const std::string& start) {
  std::string pattern = start + "XXXXXX";
  // mkdtemp writes the real name over the X's, so it needs a writable, terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  return mkdtemp(name.data()) ? name.data() : "";
}
#endif

std::string TestName() {
  const ::testing::TestInfo* info =
      ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      info ? std::string(info->test_suite_name()) + "." + info->name()
           : "numora";
  // Parameterised tests have slashes in their names, which would point into folders that do not
  // exist.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
}

}  // namespace

TempFolder::TempFolder() {
  const std::string start = Base() + "/" + TestName() + "_";
  path = MakeFolder(start);
  if (path.empty()) ADD_FAILURE() << "cannot make a folder like " << start;
}

TempFolder::~TempFolder() {
  if (path.empty()) return;
  if (::testing::Test::HasFailure()) {
    std::fprintf(stderr, "the test's files are kept in %s\n", path.c_str());
    return;
  }
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}
