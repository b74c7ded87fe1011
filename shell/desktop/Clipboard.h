// The window's clipboard: copying the display's text, and what of a pasted
// text is typed.
//
// A paste types only what the keypad has a key for and nobody could read
// two ways: digits, the point '.', the operators + - * / and '=' and '!'.
// Every other character (letters, spaces, commas, an 'e' of an exponent) is
// skipped, never guessed at, and a paste types at most kMaxKeys of them. It
// deliberately knows nothing of where a key is or when it is entered: the
// shell turns the characters into taps.
#pragma once

#include <cstddef>
#include <string>

namespace desktop {

class Clipboard {
 public:
  static constexpr size_t kMaxKeys = 1000;

  // The characters of text that a paste types, in order, at most kMaxKeys.
  static std::string Typed(const std::string& text);

  // The system clipboard through SDL; called by the shell for Ctrl+C and
  // Ctrl+V. Paste gives "" for an empty or unreadable clipboard.
  static void Copy(const std::string& text);
  static std::string Paste();
};

}  // namespace desktop
