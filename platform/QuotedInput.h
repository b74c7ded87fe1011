// How a one-line message shows text that came from outside: a script's
// words, command-line values, file names. Control bytes (newline, NUL,
// escape) are written as C escapes, so a message stays one line and cannot
// move the terminal's cursor; very long text is cut, so that a 3 MB word
// does not become a 3 MB error.
//
// Bytes that are not printable UTF-8 are escaped the same way, byte by
// byte: a sequence that is not UTF-8, and characters that show nothing or
// turn the text around (C1 controls, byte-order mark, zero-width and
// direction marks). Printable characters pass as they are.
//
// Used by the script parser, the command line and the outputs' messages.
// It deliberately repairs nothing: what is escaped is shown, not fixed.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class QuotedInput {
 public:
  // At most kMaxShown bytes of text, escaped, with "..." when cut.
  static std::string Shown(std::string_view text);
  // Shown in double quotes; a quote or backslash inside is escaped.
  static std::string Quoted(std::string_view text);
  // The whole text escaped, never cut: for file names, which the user
  // needs whole to find the file.
  static std::string Escaped(std::string_view text);

  static constexpr size_t kMaxShown = 60;

 private:
  static std::string_view Head(std::string_view text);
  // The length of the printable UTF-8 character text starts with; 0 when
  // its first byte is not the start of one.
  static size_t PrintableCharacter(std::string_view text);
  static std::string Escape(std::string_view text, bool quotes);
};

}  // namespace platform
