/*
 * Splits the leading UTF-8 character off a view without copying bytes.
 */
#include "Utf8Text.h"

namespace platform {

std::string_view Utf8Text::TakeCharacter(std::string_view& text) {
  if (text.empty()) return text;
  // At least one byte goes, so a caller's loop ends.
  size_t length = 1;
  while (length < text.size() &&
         (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80) {
    ++length;
  }
  std::string_view character = text.substr(0, length);
  text.remove_prefix(length);
  return character;
}

}  // namespace platform
