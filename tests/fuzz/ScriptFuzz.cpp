// The headless console's script parser on any text: it either gives a
// script whose events are in frame order with valid fields, at most one a
// line, or refuses with one line "fuzz.script:LINE: reason" naming a line
// of the input (or the one after it), keeps no events, and accepts the
// lines before that one: it stops at the first bad line.

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "Script.h"

namespace {

constexpr const char* kName = "fuzz.script";

void CheckScript(const platform::Script& script) {
  long previous = 1;
  for (const platform::ScriptEvent& event : script.Events()) {
    fuzz::Require(event.frame >= previous, "events are in frame order from 1");
    previous = event.frame;
    switch (event.kind) {
      case platform::ScriptEvent::kPointer:
        fuzz::Require(std::isfinite(event.x) && std::isfinite(event.y),
                      "a pointer position is finite");
        break;
      case platform::ScriptEvent::kPress:
      case platform::ScriptEvent::kRelease:
      case platform::ScriptEvent::kTap:
        fuzz::Require(event.mask != 0, "a button event names a button");
        break;
      case platform::ScriptEvent::kPointerOff:
      case platform::ScriptEvent::kRemoteOff:
      case platform::ScriptEvent::kRemoteOn: break;
      default: fuzz::Require(false, "an event is of a known kind");
    }
  }
}

// Returns the line the refusal names.
long CheckRefusal(const std::string& error, long lines) {
  std::string prefix = std::string(kName) + ":";
  fuzz::Require(error.compare(0, prefix.size(), prefix) == 0,
                "a refusal starts with the script's name", error);
  size_t colon = error.find(':', prefix.size());
  fuzz::Require(colon != std::string::npos && colon > prefix.size(),
                "a refusal names a line", error);
  std::string number = error.substr(prefix.size(), colon - prefix.size());
  fuzz::Require(number.find_first_not_of("0123456789") == std::string::npos,
                "the line is a number", error);
  long line = std::stol(number);
  fuzz::Require(line >= 1 && line <= lines + 1,
                "the line is one of the input's", error);
  fuzz::Require(error.compare(colon, 2, ": ") == 0 && error.size() > colon + 2,
                "a reason follows the line", error);
  fuzz::Require(error.find_first_of("\n\r") == std::string::npos,
                "a refusal is one line", error);
  return line;
}

// The text of the lines before line `line`.
std::string LinesBefore(const std::string& text, long line) {
  size_t end = 0;
  for (long n = 1; n < line; ++n) {
    size_t newline = text.find('\n', end);
    if (newline == std::string::npos) return text;
    end = newline + 1;
  }
  return text.substr(0, end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  long lines = 0;
  for (char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  std::istringstream in(text);
  platform::Script script;
  std::string error;
  if (script.Parse(in, kName, error)) {
    fuzz::Require(error.empty(), "an accepted script has no error", error);
    fuzz::Require(static_cast<long>(script.Events().size()) <= lines,
                  "an accepted script has at most one event a line");
    CheckScript(script);
  } else {
    fuzz::Require(script.Events().empty(), "a refused script keeps no events");
    long line = CheckRefusal(error, lines);
    std::istringstream before(LinesBefore(text, line));
    std::string earlier;
    fuzz::Require(platform::Script().Parse(before, kName, earlier),
                  "the lines before the refused one are accepted", earlier);
  }
  return 0;
}
