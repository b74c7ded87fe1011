#include "Diagnostics.h"

#include <cstdarg>
#include <cstdio>

namespace platform {
namespace {

std::string& Name() {
  static std::string name = "console";
  return name;
}

}  // namespace

void Diagnostics::SetProgramName(std::string name) { Name() = std::move(name); }

const std::string& Diagnostics::ProgramName() { return Name(); }

// The line goes out in one write, so that lines from two threads (the
// sound's and the frame loop's) never interleave.
void Diagnostics::Say(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::string line = Name() + ": ";
  const size_t start = line.size();
  line.resize(start + static_cast<size_t>(length > 0 ? length : 0) + 1);
  std::vsnprintf(&line[start], line.size() - start, format, again);
  va_end(again);
  line.back() = '\n';
  std::fputs(line.c_str(), stderr);
}

}  // namespace platform
