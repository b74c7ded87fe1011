#include "QuotedInput.h"

#include <cstdio>

namespace platform {
namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

}  // namespace

std::string QuotedInput::Escape(std::string_view text, bool quotes) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      case '\\': out += quotes ? "\\\\" : "\\"; continue;
      case '"': out += quotes ? "\\\"" : "\""; continue;
      default: break;
    }
    if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

// The first kMaxShown bytes, backed off to the start of a UTF-8 character.
std::string_view QuotedInput::Head(std::string_view text) {
  if (text.size() <= kMaxShown) return text;
  size_t end = kMaxShown;
  while (end > 0 && IsContinuationByte(text[end])) --end;
  return text.substr(0, end);
}

std::string QuotedInput::Shown(std::string_view text) {
  const std::string_view head = Head(text);
  return Escape(head, false) + (head.size() < text.size() ? "..." : "");
}

std::string QuotedInput::Quoted(std::string_view text) {
  const std::string_view head = Head(text);
  return "\"" + Escape(head, true) +
         (head.size() < text.size() ? "...\"" : "\"");
}

std::string QuotedInput::Escaped(std::string_view text) {
  return Escape(text, false);
}

}  // namespace platform
