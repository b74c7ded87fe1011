// The window's clipboard: copying the display's text, and the keys a
// pasted text types.
//
// A paste is read exactly as typing the same text would be, character by
// character through the keypad's one table (KeyboardKeypad): digits, the
// point '.' or ',', + - * / with x, X and the keypad's own signs
// U+00D7, U+00F7 and U+2212, '=', '!' and c or C for clear. Every other
// character (spaces, other letters, a line break) is skipped, never
// guessed at, and a paste types at most kMaxKeys keys. It deliberately
// knows nothing of when a key is entered: the face enters the taps.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Face.h"

namespace desktop {

class Clipboard {
 public:
  static constexpr size_t kMaxKeys = 1000;

  // The taps a paste of text makes, in order, at most kMaxKeys.
  static std::vector<platform::TapPoint> Taps(const std::string& text);

  // The system clipboard through SDL; called by the shell for Ctrl+C and
  // Ctrl+V. Paste gives "" for an empty or unreadable clipboard.
  static void Copy(const std::string& text);
  static std::string Paste();
};

}  // namespace desktop
