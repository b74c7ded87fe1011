// Text as the keyboard and the clipboard give it, one character at a time:
// a UTF-8 character is its lead byte and the continuation bytes after it,
// so that a sign such as U+00D7 is looked up whole and never as two bytes
// that each might mean something else.
//
// It deliberately checks no encoding: a byte that starts no character is
// a character of its own, which no table knows, so it types nothing.
#pragma once

#include <string_view>

namespace platform {

class Utf8Text {
 public:
  // The first character of text, taken off its front; empty when text is.
  static std::string_view TakeCharacter(std::string_view& text);
};

}  // namespace platform
