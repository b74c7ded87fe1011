// The two columns of numora's usage text: what is typed (an option, a key)
// indented by two, what it does from the help column on, every line within
// the terminal's 80 columns.
//
// CommandLine lays out its options with it and KeyHelp the window's keys,
// so both read alike. It deliberately knows no option and no key, and
// counts every byte as a column: the usage text is plain ASCII.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace desktop {

class UsageColumns {
 public:
  static constexpr size_t kHelpColumn = 24;
  static constexpr size_t kWidth = 80;

  // names joined by ", " (wrapped between names, never inside one) and
  // help after them at the help column, or on the next line where the
  // names leave no two spaces before it. help is wrapped between words;
  // a '\n' in it starts a new line as well.
  static std::string Row(const std::vector<std::string>& names,
                         const std::string& help);

 private:
  static void AppendNames(const std::vector<std::string>& names,
                          std::string& text, size_t& column);
  static void AppendHelp(const std::string& help, std::string& text,
                         size_t& column);
};

}  // namespace desktop
