#include "TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

std::string Base() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp ? tmp : "/tmp";
  if (base.back() == '/') base.pop_back();
  return base;
}

std::string TestName() {
  const ::testing::TestInfo* info =
      ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      info ? std::string(info->test_suite_name()) + "." + info->name()
           : "numora";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = Base() + "/" + TestName() + "_XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) {
    ADD_FAILURE() << "cannot make a folder like " << pattern;
    return;
  }
  path = name.data();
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
